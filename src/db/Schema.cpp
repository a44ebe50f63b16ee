/*
 * Reads the two DDL scripts from the compiled-in Qt resource, registering it first. A missing or
 * unreadable resource gives an empty string.
 */
#include "Schema.h"

#include <QFile>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace db::schema {

namespace {
QString readResource(const QString &path)
{
    initSchemaResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

QString catalogueDdl()
{
    return readResource(QStringLiteral(":/schema/telka.sql"));
}
QString pictureDdl()
{
    return readResource(QStringLiteral(":/schema/img.sql"));
}

} // namespace db::schema
