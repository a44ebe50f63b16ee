#pragma once

// The part view's composition with the kit views, the comparison page and
// the supersession chain installed as the main window installs them, and
// the catalogue rows the comparison and chain tests share.

#include "ComposicaoPeca.h"

#include <QList>

class GradeVista;
class PainelCadeiaSubstituicao;
class QLineEdit;
class VistaComparacao;

struct ComposicaoComparacao : ComposicaoPeca
{
    explicit ComposicaoComparacao(const QString &sufixo = {});

    // A PECA row: a part (PECA 'SIM') or a component, active and in both
    // markets unless told.
    void peca(int chave, const QString &numero, bool conjunto = true,
              const QString &ativo = QStringLiteral("SIM"), const QString &mercadoAbr = QStringLiteral("SIM"),
              int substituto = 0);
    // Components of a part, item numbers 1, 2, ... in the order given.
    void componentes(int pai, const QList<int> &filhas);
    void substituto(int chave, int substituto);

    // Types into the input and presses Enter.
    static void digita(QLineEdit *entrada, const QString &texto);
    // The CHAVE_PECA_FILHA of the grid's rows painted in the common colour.
    static QList<int> verdes(GradeVista *grade);

    VistaComparacao *comparacao = nullptr;
    PainelCadeiaSubstituicao *cadeia = nullptr;
};
