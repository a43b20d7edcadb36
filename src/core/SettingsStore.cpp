#include "core/SettingsStore.h"

#include "core/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

using namespace Qt::StringLiterals;

namespace {

QString overrideFolder() {
    return qEnvironmentVariable("QUILLSTONE_CONFIG_HOME");
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values may hold line breaks (lists are stored as one value), so the INI
// file escapes them along with the escape character itself.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u'\\')
            out += u"\\\\"_s;
        else if (ch == u'\n')
            out += u"\\n"_s;
        else if (ch == u'\r')
            out += u"\\r"_s;
        else
            out += ch;
    }
    return out;
}

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text.at(i);
        if (ch == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            ch = next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        }
        out += ch;
    }
    return out;
}

} // namespace

QString SettingsStore::userLocation() {
#ifdef Q_OS_WIN
    if (overrideFolder().isEmpty())
        return u"HKEY_CURRENT_USER\\SOFTWARE\\Quillstone"_s;
#endif
    const QString folder = overrideFolder();
    if (!folder.isEmpty())
        return QDir(folder).filePath(u"settings.ini"_s);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"Quillstone/settings.ini"_s);
}

QString SettingsStore::machineLocation() {
#ifdef Q_OS_WIN
    if (overrideFolder().isEmpty())
        return u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillstone"_s;
#endif
    const QString folder = overrideFolder();
    if (!folder.isEmpty())
        return QDir(folder).filePath(u"machine.ini"_s);
    // The first system folder that has the file wins; the user's own config
    // folder is not machine-wide, so it is skipped.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& candidate : std::as_const(folders)) {
        const QString path = QDir(candidate).filePath(u"quillstone/machine.ini"_s);
        if (QFile::exists(path))
            return path;
    }
    if (QCoreApplication::instance() != nullptr) {
        const QString beside = machineLocationBeside(QCoreApplication::applicationDirPath());
        if (QFile::exists(beside))
            return beside;
    }
    return folders.isEmpty() ? QString()
                             : QDir(folders.first()).filePath(u"quillstone/machine.ini"_s);
}

QString SettingsStore::machineLocationBeside(const QString& programFolder) {
    return QDir::cleanPath(QDir(programFolder).filePath(u"../etc/xdg/quillstone/machine.ini"_s));
}

QString SettingsStore::programIniLocation() {
    const QString folder = overrideFolder();
    if (!folder.isEmpty())
        return QDir(folder).filePath(u"quillstone.ini"_s);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(u"Quillstone/quillstone.ini"_s);
}

SettingsStore::SettingsStore(QString location, bool readOnly)
    : m_location(std::move(location))
    , m_readOnly(readOnly) {
    load();
}

SettingsStore::~SettingsStore() {
    save();
}

SettingsStore::Value* SettingsStore::Section::find(const QString& valueName) {
    for (Value& value : values) {
        if (sameName(value.name, valueName))
            return &value;
    }
    return nullptr;
}

const SettingsStore::Value* SettingsStore::Section::find(const QString& valueName) const {
    return const_cast<Section*>(this)->find(valueName);
}

const SettingsStore::Section* SettingsStore::section(const QString& name) const {
    for (const Section& candidate : m_sections) {
        if (sameName(candidate.name, name))
            return &candidate;
    }
    return nullptr;
}

SettingsStore::Section& SettingsStore::sectionForWriting(const QString& name) {
    if (const Section* existing = section(name))
        return const_cast<Section&>(*existing);
    // The values directly in the key come first in the file, before any header.
    if (name.isEmpty()) {
        m_sections.prepend(Section{name, {}});
        return m_sections.first();
    }
    m_sections.append(Section{name, {}});
    return m_sections.last();
}

bool SettingsStore::contains(const QString& sectionName, const QString& name) const {
    const Section* found = section(sectionName);
    return found && found->find(name);
}

QString SettingsStore::readString(const QString& sectionName, const QString& name,
                                  const QString& defaultValue) const {
    const Section* found = section(sectionName);
    const Value* value = found ? found->find(name) : nullptr;
    return value ? value->text : defaultValue;
}

int SettingsStore::readInteger(const QString& sectionName, const QString& name,
                               int defaultValue) const {
    bool ok = false;
    const int number = readString(sectionName, name).toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool SettingsStore::readBool(const QString& sectionName, const QString& name,
                             bool defaultValue) const {
    return readInteger(sectionName, name, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::writeString(const QString& sectionName, const QString& name,
                                const QString& value) {
    Section& target = sectionForWriting(sectionName);
    if (Value* existing = target.find(name)) {
        if (existing->text == value)
            return;
        existing->text = value;
    } else {
        target.values.append(Value{name, value});
    }
    m_dirty = true;
}

void SettingsStore::writeInteger(const QString& sectionName, const QString& name, int value) {
    writeString(sectionName, name, QString::number(value));
}

void SettingsStore::writeBool(const QString& sectionName, const QString& name, bool value) {
    writeString(sectionName, name, value ? u"1"_s : u"0"_s);
}

QStringList SettingsStore::valueNames(const QString& sectionName) const {
    QStringList names;
    if (const Section* found = section(sectionName)) {
        for (const Value& value : found->values)
            names << value.name;
    }
    return names;
}

QStringList SettingsStore::subsectionNames(const QString& parent) const {
    const QString prefix = parent + u'/';
    QStringList names;
    for (const Section& candidate : m_sections) {
        if (!candidate.name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString name = candidate.name.mid(prefix.size());
        if (!name.isEmpty() && !name.contains(u'/'))
            names << name;
    }
    return names;
}

void SettingsStore::eraseSection(const QString& sectionName) {
    const auto removed = m_sections.removeIf(
        [&](const Section& candidate) { return sameName(candidate.name, sectionName); });
    m_dirty = m_dirty || removed > 0;
}

bool SettingsStore::save() {
    if (!m_dirty || m_readOnly)
        return true;
    if (!store())
        return false;
    m_dirty = false;
    return true;
}

void SettingsStore::load() {
#ifdef Q_OS_WIN
    if (m_location.startsWith(u"HKEY_"_s)) {
        QSettings registry(m_location, QSettings::NativeFormat);
        for (const QString& name : registry.childKeys())
            sectionForWriting({}).values.append(Value{name, registry.value(name).toString()});
        for (const QString& group : registry.childGroups()) {
            registry.beginGroup(group);
            for (const QString& name : registry.childKeys())
                sectionForWriting(group).values.append(
                    Value{name, registry.value(name).toString()});
            registry.endGroup();
        }
        return;
    }
#endif
    QFile file(m_location);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString content = QString::fromUtf8(file.readAll());
    Section* current = nullptr;
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sectionForWriting(line.sliced(1, line.size() - 2).toString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        if (!current)
            current = &sectionForWriting({});
        const QString name = line.first(equals).toString();
        const QString text = unescaped(line.sliced(equals + 1));
        if (Value* existing = current->find(name))
            existing->text = text;
        else
            current->values.append(Value{name, text});
    }
    m_stored = serialized();
}

QByteArray SettingsStore::serialized() const {
    QString content;
    for (const Section& section : m_sections) {
        if (!section.name.isEmpty())
            content += u'[' + section.name + u"]\n"_s;
        for (const Value& value : section.values)
            content += value.name + u'=' + escaped(value.text) + u'\n';
    }
    return content.toUtf8();
}

bool SettingsStore::store() {
#ifdef Q_OS_WIN
    if (m_location.startsWith(u"HKEY_"_s)) {
        QSettings registry(m_location, QSettings::NativeFormat);
        registry.clear();
        for (const Section& section : m_sections) {
            registry.beginGroup(section.name);
            for (const Value& value : section.values)
                registry.setValue(value.name, value.text);
            registry.endGroup();
        }
        registry.sync();
        return registry.status() == QSettings::NoError;
    }
#endif
    // Values written again as they were (a list rewritten whole) change
    // nothing on disk, and are not written.
    const QByteArray content = serialized();
    if (content == m_stored)
        return true;
    QDir().mkpath(QFileInfo(m_location).absolutePath());
    if (!AtomicFile::write(m_location, content))
        return false;
    m_stored = content;
    return true;
}
