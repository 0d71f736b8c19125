#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A stand-in for the desktop portal's Settings interface, which the bus starts on demand.

    standin_portal.py STATE_FOLDER

It answers ReadAll and Read from STATE_FOLDER/settings (a GVariant of type a{sa{sv}} in text,
read when it starts), each ReadAll half a second late, as a portal that is still starting does,
and writes a line to STATE_FOLDER/calls for each ReadAll. Tests steer it through a second
interface: Change(namespace, key, value) sends SettingChanged, Quit ends it.
"""
import os
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
STEERING = "org.tresenraya.StandIn"
INTERFACES = f"""
<node>
  <interface name="{SETTINGS}">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{{sa{{sv}}}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="{STEERING}">
    <method name="Change">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="in"/>
    </method>
    <method name="Quit"/>
  </interface>
</node>
"""

state = sys.argv[1]
with open(os.path.join(state, "settings"), encoding="utf-8") as file:
    parsed = GLib.Variant.parse(GLib.VariantType("a{sa{sv}}"), file.read(), None, None)
# Namespace -> key -> value, each value kept as a variant of its own type.
settings = {}
for space in (parsed.get_child_value(i) for i in range(parsed.n_children())):
    keys = space.get_child_value(1)
    settings[space.get_child_value(0).get_string()] = {
        pair.get_child_value(0).get_string(): pair.get_child_value(1).get_variant()
        for pair in (keys.get_child_value(j) for j in range(keys.n_children()))
    }
loop = GLib.MainLoop()


def answer_all(invocation, namespaces):
    chosen = {space: keys for space, keys in settings.items() if space in namespaces}
    invocation.return_value(GLib.Variant("(a{sa{sv}})", (chosen,)))
    return GLib.SOURCE_REMOVE


def called(connection, sender, path, interface, method, parameters, invocation):
    if method == "ReadAll":
        with open(os.path.join(state, "calls"), "a", encoding="utf-8") as file:
            file.write(f"ReadAll from {sender}\n")
        GLib.timeout_add(500, answer_all, invocation, parameters.unpack()[0])
    elif method == "Read":
        space, key = parameters.unpack()
        if key in settings.get(space, {}):
            invocation.return_value(GLib.Variant("(v)", (settings[space][key],)))
        else:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
    elif method == "Change":
        space, key = parameters.get_child_value(0).unpack(), parameters.get_child_value(1).unpack()
        value = parameters.get_child_value(2).get_variant()
        settings.setdefault(space, {})[key] = value
        connection.emit_signal(None, PATH, SETTINGS, "SettingChanged",
                               GLib.Variant.new_tuple(GLib.Variant("s", space),
                                                      GLib.Variant("s", key),
                                                      GLib.Variant.new_variant(value)))
        invocation.return_value(None)
    elif method == "Quit":
        invocation.return_value(None)
        GLib.idle_add(loop.quit)


def property_asked(connection, sender, path, interface, name):
    return GLib.Variant("u", 1)


address = os.environ.get("DBUS_STARTER_ADDRESS") or os.environ["DBUS_SESSION_BUS_ADDRESS"]
bus = Gio.DBusConnection.new_for_address_sync(
    address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
    None, None)
for interface in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces:
    bus.register_object(PATH, interface, called, property_asked, None)
# The objects exist before the name is taken: the call that started the portal is delivered as
# soon as it has the name.
reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "RequestName", GLib.Variant("(su)", (NAME, 4)), GLib.VariantType("(u)"),
                      Gio.DBusCallFlags.NONE, -1, None)
if reply.unpack()[0] != 1:
    sys.exit(f"standin_portal: {NAME} is taken")
loop.run()
