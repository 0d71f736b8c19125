// SPDX-License-Identifier: MIT
#include "my_app.h"

int main()
{
    return toolkit::runApp(MyApp());
}
