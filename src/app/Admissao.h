#pragma once

#include <QString>
#include <QStringList>

// The single-copy rule of the entry point: a process that could not take the
// machine-wide lock runs only when its first argument is "IDIOMA" (a restart
// by the program itself) or Param.sis beside a program file named Catalogo
// holds exactly "1" (Virtual mode).
bool AdmiteSegundaCopia(const QStringList &argumentos, const QString &arquivoPrograma);

// The lock's name: "CATXXX", or the CATALOGO_LOCK_NAME environment value
// that tests use to keep their copies apart from a real installation; in an
// installed copy followed by the user's number, one copy per user.
QString NomeTravaUnica();
