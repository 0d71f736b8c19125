// SPDX-License-Identifier: MIT
// What Windows' Settings does when the player picks dark or light for programs: writes
// AppsUseLightTheme and tells every top-level window with WM_SETTINGCHANGE "ImmersiveColorSet".
// A process of its own, so the game hears it as it would from Settings.
//
//   set_app_theme.exe dark|light
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool dark = argc == 2 && std::strcmp(argv[1], "dark") == 0;
    if (argc != 2 || (!dark && std::strcmp(argv[1], "light") != 0)) {
        std::fprintf(stderr, "usage: set_app_theme dark|light\n");
        return 2;
    }
    const DWORD light = dark ? 0 : 1;
    const LSTATUS written = RegSetKeyValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", REG_DWORD, &light, sizeof(light));
    if (written != ERROR_SUCCESS) {
        std::fprintf(stderr, "set_app_theme: the registry refused the value (%ld)\n",
                     static_cast<long>(written));
        return 1;
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                             reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                             &answer)) {
        std::fprintf(stderr, "set_app_theme: the broadcast failed (%lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
