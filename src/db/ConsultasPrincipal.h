#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The query texts of the main window's datasets as designed: complete,
// runnable texts with literal keys and market comment markers. Views take
// their dataset's text from here and the start-up rewrites them for the
// market and the language. The quick search keeps its own template.
QString ConsultaProjeto(const QString &dataset);

// Names of the datasets that have a design text, in the order they are
// created on the main window.
QStringList DatasetsComConsulta();

} // namespace db
