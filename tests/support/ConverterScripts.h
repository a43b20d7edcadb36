#pragma once

#include <QByteArray>

// A converter program for tests, speaking the converters' protocol: its
// format is files that start with "WORD", whose rest is the body of an RTF
// document; an export writes the RTF it is given as the file.
inline const QByteArray kWordConverterScript = R"sh(#!/bin/sh
case "$1" in
--init) exit 0 ;;
--check) [ "$(head -c 4 "$2")" = WORD ] ;;
--import) printf '{\\rtf1 '; tail -c +5 "$2"; printf '\\par}' ;;
--export) cat > "$2" ;;
*) exit 2 ;;
esac
)sh";
