#pragma once

#include "exercise/Preferences.h"

#include <QString>

// The switches in an INI file through QSettings, by default in the user's configuration folder.
// A missing, unreadable or damaged file, and any value other than true or false, give the
// defaults; a file too large to be ours is not read at all.
class QtPreferencesStore final : public PreferencesStore {
public:
    explicit QtPreferencesStore(QString file);

    // ~/.config/zommel/zommel.ini, or wherever XDG_CONFIG_HOME points.
    static QString defaultFile();

    Preferences load() override;
    void save(const Preferences& preferences) override;

private:
    QString m_file;
};
