// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one QApplication of a benchmark program that drives windows: made on first use, on
// the offscreen platform unless a display or a platform was chosen.

#include <QApplication>

#include <memory>

inline QApplication& benchApplication(const char* programName)
{
    static int argc = 1;
    static char* argv[] = { const_cast<char*>(programName), nullptr };
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}
