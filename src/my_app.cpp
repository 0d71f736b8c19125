// SPDX-License-Identifier: MIT
#include "my_app.h"

#include "pages/inicio/inicio.h"

std::unique_ptr<toolkit::RootState> MyApp::createState() const
{
    return std::make_unique<MyAppState>();
}

toolkit::AppDescription MyAppState::build(const toolkit::PageContext &)
{
    toolkit::AppDescription description;
    description.title = QStringLiteral("Delivery app title");
    description.fontFamily = QStringLiteral("Arial");
    description.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Every page pushed for "inicio" is a new game with a state of its own.
    description.routes.emplace(QStringLiteral("inicio"), [](const toolkit::PageContext &) {
        return std::make_unique<Inicio>();
    });
    description.initialRoute = QStringLiteral("inicio");
    for (const int size : {16, 32, 48, 64, 128})
        description.iconFiles.append(QStringLiteral(":/icons/tres-en-raya-%1.png").arg(size));
    return description;
}
