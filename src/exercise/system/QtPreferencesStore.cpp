#include "exercise/system/QtPreferencesStore.h"

#include "exercise/Switches.h"
#include "platform/system/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

namespace {
// A few switches take a few dozen bytes; anything much larger was not written by us.
constexpr qint64 kMaxFileBytes = 64 * 1024;

const char* const kLocked = "op_slot";
const char* const kColours = "kleuren"; // 2, 3, 4 or vanzelf
const char* const kAdaptive = "vanzelf";

bool readSwitch(const QSettings& settings, const char* key, bool fallback)
{
    const QString text = settings.value(key).toString().trimmed().toLower();
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return fallback;
}
} // namespace

QtPreferencesStore::QtPreferencesStore(QString file) : m_file(std::move(file)) {}

QString QtPreferencesStore::defaultFile()
{
    return userSettingsFile();
}

Preferences QtPreferencesStore::load()
{
    Preferences preferences;
    const QFileInfo info(m_file);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return preferences;
    const QSettings settings(m_file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return preferences;
    Settings& panel = preferences.panel;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.preferenceKey)
            panel.*spec.setting = readSwitch(settings, spec.preferenceKey, panel.*spec.setting);
    preferences.locked = readSwitch(settings, kLocked, preferences.locked);
    const QString colours = settings.value(kColours).toString().trimmed().toLower();
    if (colours == kAdaptive) {
        panel.adaptive = true;
    } else if (colours == "2" || colours == "3" || colours == "4") {
        panel.colours = colours.toInt();
    }
    return preferences;
}

void QtPreferencesStore::save(const Preferences& preferences)
{
    // A folder or an oversized file in the way is left alone rather than overwritten, and so is
    // a symbolic link: writing would go through it, into whatever file it names.
    const QFileInfo info(m_file);
    struct stat own {};
    const bool link =
        ::lstat(QFile::encodeName(m_file).constData(), &own) == 0 && S_ISLNK(own.st_mode);
    if (link || (info.exists() && (!info.isFile() || info.size() > kMaxFileBytes)))
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    const Settings& panel = preferences.panel;
    for (const SwitchSpec& spec : kSwitches)
        if (spec.preferenceKey)
            settings.setValue(spec.preferenceKey, panel.*spec.setting);
    settings.setValue(kLocked, preferences.locked);
    settings.setValue(kColours,
                      panel.adaptive ? QString(kAdaptive) : QString::number(panel.colours));
    settings.sync();
}
