// SPDX-License-Identifier: MIT
#include "my_app.h"

int main(int, char **)
{
    return toolkit::runApp(MyApp());
}
