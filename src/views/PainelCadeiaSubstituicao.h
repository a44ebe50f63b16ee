#pragma once

#include "CadeiaSubstituicao.h"

#include <QObject>

#include <functional>

class AreaAbas;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class TPecaTabSheet;
class VistaPeca;
struct ProdutoComparado;

namespace db {
class TDM;
}

// The supersession chain under the part view's header: the parts the shown
// part replaced and the parts that replace it, each opening its own tab, and
// the one-click comparison of the part with its substitute or with the part
// it replaced. Parts outside the market are listed but do not open; a chain
// that loops says where it comes back.
class PainelCadeiaSubstituicao : public QObject
{
    Q_OBJECT
public:
    PainelCadeiaSubstituicao(VistaPeca *peca, AreaAbas *abas, db::TDM *dm, QObject *parent = nullptr);

    // Reads the chain of the part the tab shows and fills the panel (hidden
    // when the part has neither predecessors nor substitutes).
    void Atualiza(TPecaTabSheet *aba);
    const CadeiaSubstituicao &cadeia() const { return m_cadeia; }

    // Where the comparison page plugs in: shows it with the older product
    // on the left and the newer on the right.
    std::function<void(const ProdutoComparado &antigo, const ProdutoComparado &novo)> compara;

    void btnComparaSubstitutoClick();
    void btnComparaAnteriorClick();

    QFrame *pnlCadeiaSubst;
    QLabel *lblSubstitui;
    QLabel *lblCadeiaAnteriores;
    QLabel *lblSubstituidoPor;
    QLabel *lblCadeiaSubstitutos;
    QPushButton *btnComparaSubstituto;
    QPushButton *btnComparaAnterior;

private:
    QString links(const QVector<EloSubstituicao> &elos, const QString &separador) const;
    QString textoCiclo() const;
    void abre(const QString &link);
    void dica(QLabel *rotulo, const QString &link);
    const EloSubstituicao *elo(int chave) const;
    const EloSubstituicao *anteriorComparavel() const;
    const EloSubstituicao *substitutoComparavel() const;
    ProdutoComparado produto(const EloSubstituicao &e) const;
    ProdutoComparado produtoAtual() const;

    VistaPeca *m_peca;
    AreaAbas *m_abas;
    db::TDM *m_dm;
    CadeiaSubstituicao m_cadeia;
    int m_chave = 0;
    QString m_numTelka;
    QString m_descricao;
};
