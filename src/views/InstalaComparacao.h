#pragma once

class AreaAbas;
class Estatisticas;
class QWidget;
class VistaPeca;

namespace db {
class TDM;
}

// Creates the comparison page and the part view's supersession chain, after
// the part and kit views (their component queries are the comparison's),
// and ties the home button "Comparar Produtos" to the page.
void InstalaComparacao(QWidget *principal, db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas,
                       VistaPeca *peca);
