#pragma once

#include <QtGlobal>

// Benchmarks run without a display unless a platform is chosen, so the same
// figures come from a desktop, a terminal and CI alike. Call it before the
// application object is made.
inline void preferHeadless() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
