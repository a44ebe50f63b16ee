#pragma once

// Dataset utilities shared by the screens (the general ones live in
// db/DatasetRoutines.h and are available here too).

#include "db/DatasetRoutines.h"

#include <QString>

class QComboBox;
class LocalTable;

namespace db {
class AbstractDataset;
class Dataset;
} // namespace db

using db::AtualizaDataSet;
using db::AtualizaEReposiciona;
using db::ExecutaConsulta;
using db::LocalizaRegistro;
using db::MarcadorValido;

// Swaps the integer ordering field between the current row and the next
// ("PARA_BAIXO") or previous ("PARA_CIMA") one.
void TrocaPosicaoRegistro(db::AbstractDataset *dataset, const QString &campo, const QString &direcao);
// Opens a file-backed table, creating its file when missing and replacing an
// unreadable one with an empty table; ends the application when it cannot.
bool AbreOuCriaArquivoDados(LocalTable *tabela);
// Fills the combo box with " " and the non-blank first column of every row
// of sql run on the scratch query (the data module's qAux); selects item 0.
void PreencheCombo(QComboBox *combo, const QString &sql, db::Dataset *consulta);
// ++valor, returned.
int Incrementa(int &valor);
