#pragma once

#include <QStringView>
#include <QXmlStreamReader>

// Small helpers the Word and OpenDocument readers share. Elements and
// attributes are matched by local name: the files of different programs
// bind the same vocabulary to different prefixes, and strict Word files
// to another namespace altogether.
namespace XmlPart {

// The attribute of this local name, ignoring its prefix; empty when absent.
// The reader's list is shared, not copied: looping over it unshared would
// copy every attribute of the element at each look-up.
inline QStringView attribute(const QXmlStreamReader& reader, QStringView localName) {
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& each : attributes) {
        if (each.name() == localName)
            return each.value();
    }
    return {};
}

inline bool hasAttribute(const QXmlStreamReader& reader, QStringView localName) {
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& each : attributes) {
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

// One level of the nesting a reader follows by recursion. Each level takes
// stack, so a file that nests deeper than any document does is refused as
// damaged rather than allowed to overflow it.
class Nesting {
public:
    static constexpr int kMaxDepth = 200;

    Nesting(QXmlStreamReader& reader, int& depth)
        : m_depth(depth) {
        if (++m_depth > kMaxDepth && !reader.hasError())
            reader.raiseError(QStringLiteral("elements nest more than %1 deep").arg(kMaxDepth));
        m_allowed = m_depth <= kMaxDepth;
    }
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    bool allowed() const { return m_allowed; }

private:
    int& m_depth;
    bool m_allowed = true;
};

} // namespace XmlPart
