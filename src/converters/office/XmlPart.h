#pragma once

#include <QStringView>
#include <QXmlStreamReader>

// Small helpers the Word and OpenDocument readers share. Elements and
// attributes are matched by local name: the files of different programs
// bind the same vocabulary to different prefixes, and strict Word files
// to another namespace altogether.
namespace XmlPart {

// The attribute of this local name, ignoring its prefix; empty when absent.
inline QStringView attribute(const QXmlStreamReader& reader, QStringView localName) {
    for (const QXmlStreamAttribute& each : reader.attributes()) {
        if (each.name() == localName)
            return each.value();
    }
    return {};
}

inline bool hasAttribute(const QXmlStreamReader& reader, QStringView localName) {
    for (const QXmlStreamAttribute& each : reader.attributes()) {
        if (each.name() == localName)
            return true;
    }
    return false;
}

// An OOXML on/off value: absent or anything but "0", "false" and "off" is on.
inline bool isOn(const QXmlStreamReader& reader) {
    const QStringView value = attribute(reader, u"val");
    return value != u"0" && value != u"false" && value != u"off" && value != u"none";
}

} // namespace XmlPart
