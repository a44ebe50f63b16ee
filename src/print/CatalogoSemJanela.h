#pragma once

#include "db/TDM.h"

#include <QWidget>

// The catalogue as the command-line modes of this folder open it: both
// databases of conf.sis (or DB/ beside the program), the parameters record,
// the language of lang.sis and its dictionary for the phrase lookup, with
// no window shown. Throws std::runtime_error when a database is missing.
class CatalogoSemJanela
{
public:
    CatalogoSemJanela();
    ~CatalogoSemJanela();

    db::TDM dm;
    // Stands in for the main window: holds the dictionary memo.
    QWidget janela;
};
