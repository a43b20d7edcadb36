#pragma once

#include <QString>

// The program's home page, shown in the About box and opened from the Help
// menu.
inline const QString kProgramSite = QStringLiteral("https://www.quillstone.org");
