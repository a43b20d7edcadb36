#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A store of settings values: sections of named values, every value a string.
// Section and value names compare without regard to letter case; the first
// spelling written is the one kept on disk. An empty section name stands for
// the values directly in the key.
//
// On Linux and macOS the store is an INI file, replaced atomically on save so
// a crash mid-write never loses the settings already there. On Windows it is
// the registry key itself (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE\SOFTWARE\Quillstone).
class SettingsStore {
public:
    // The user's settings: Quillstone/settings.ini in the XDG config folder,
    // or in $QUILLSTONE_CONFIG_HOME when set.
    static QString userLocation();
    // The machine-wide settings, read only: quillstone/machine.ini in the
    // system XDG config folders, else beside the program, or in
    // $QUILLSTONE_CONFIG_HOME when set.
    static QString machineLocation();
    // Where an installation under its own prefix (/usr/local, ~/.local)
    // keeps the machine file: PREFIX/etc/xdg next to PREFIX/bin, the
    // program's folder. Looked at after the system's config folders.
    static QString machineLocationBeside(const QString& programFolder);
    // The INI file named after the program, beside the user's settings.
    static QString programIniLocation();

    // Opens the store at location (a file path, or a registry key on
    // Windows) and reads what is there; a missing or unreadable store reads
    // as empty, so every value takes its default.
    explicit SettingsStore(QString location, bool readOnly = false);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString location() const { return m_location; }

    bool contains(const QString& section, const QString& name) const;
    QString readString(const QString& section, const QString& name,
                       const QString& defaultValue = {}) const;
    // An absent value, or one that is not a decimal whole number, gives the default.
    int readInteger(const QString& section, const QString& name, int defaultValue) const;
    // Read as a number with yes as 1 and no as 0; any number but 0 is yes.
    bool readBool(const QString& section, const QString& name, bool defaultValue) const;

    void writeString(const QString& section, const QString& name, const QString& value);
    void writeInteger(const QString& section, const QString& name, int value);
    void writeBool(const QString& section, const QString& name, bool value);

    // The names of the values of a section, in the order first written.
    QStringList valueNames(const QString& section) const;
    // The names of the sections directly under parent ("Text Converters/
    // Import" gives the x of each "Text Converters/Import/x"), in stored order.
    QStringList subsectionNames(const QString& parent) const;
    void eraseSection(const QString& section);

    // Writes pending changes; false when the store could not be written (the
    // store on disk is then as it was before).
    bool save();

private:
    struct Value {
        QString name;
        QString text;
    };
    struct Section {
        QString name;
        QList<Value> values;
        Value* find(const QString& valueName);
        const Value* find(const QString& valueName) const;
    };

    const Section* section(const QString& name) const;
    Section& sectionForWriting(const QString& name);
    void load();
    QByteArray serialized() const;
    bool store();

    QString m_location;
    bool m_readOnly;
    bool m_dirty = false;
    QList<Section> m_sections;
    // What the file holds: as read, or as this store last wrote it.
    QByteArray m_stored;
};
