// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screen/application.h"

// The application root.
class MyApp : public toolkit::StatefulRoot
{
public:
    std::unique_ptr<toolkit::RootState> createState() const override;
};

// Describes the application: title, font, locale and the one route "inicio", which is also the
// initial one. Every build returns the same description.
class MyAppState : public toolkit::RootState
{
public:
    toolkit::AppDescription build(const toolkit::PageContext &context) override;
};
