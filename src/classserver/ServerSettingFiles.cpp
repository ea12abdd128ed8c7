/*
 * Gathers the server address and mode from the environment, the user's file and one system file,
 * keeping each source in its own fields so that chooseServerAddress can weigh them afterwards.
 */
#include "classserver/ServerSettingFiles.h"

#include "platform/system/SettingsFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

namespace {
// A server address and a mode take a line each; a larger file was not written for us.
constexpr qint64 kMaxFileBytes = 64 * 1024;

// Leaves both outputs untouched when the file is absent, too large or unparsable, or the key is
// missing; a key present without a value gives an empty string instead.
void readGroup(const QString& file, std::optional<std::string>& uri,
               std::optional<std::string>& tls)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return;
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return;
    const QVariant uriValue = settings.value("server/uri");
    if (uriValue.isValid())
        uri = uriValue.toString().trimmed().toStdString();
    const QVariant tlsValue = settings.value("server/tls");
    // Lower-cased so that "Require" and "require" compare equal; the address above keeps its case.
    if (tlsValue.isValid())
        tls = tlsValue.toString().trimmed().toLower().toStdString();
}
} // namespace

ServerSettingSources readServerSettingSources(const QString& userFile,
                                              const QStringList& systemFiles,
                                              const char* environmentName)
{
    ServerSettingSources sources;
    if (const char* value = std::getenv(environmentName))
        sources.environment = std::string(value);
    readGroup(userFile, sources.userUri, sources.userTls);
    for (const QString& file : systemFiles) {
        // The first existing file ends the search even if nothing could be read from it, so keys
        // from two system files never mix.
        if (QFileInfo(file).isFile()) {
            readGroup(file, sources.systemUri, sources.systemTls);
            break;
        }
    }
    return sources;
}

ServerAddressResult readServerAddress()
{
    const QString user = userSettingsFile();
    QStringList system;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        const QString file = settingsFileIn(folder);
        // The standard locations include the user's own folder, whose file would otherwise count
        // as a system file too.
        if (file != user)
            system << file;
    }
    return chooseServerAddress(readServerSettingSources(user, system));
}
