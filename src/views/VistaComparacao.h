#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AreaAbas;
class Estatisticas;
class GradeVista;
class ProdutosComparaveis;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace db {
class Dataset;
class TDM;
} // namespace db

// A product the comparison page loads without a typed lookup (the one-click
// comparison of a part with its substitute or predecessor).
struct ProdutoComparado
{
    int chave = 0;
    QString numTelka; // as stored
    QString descricao;
    bool reparo = false; // a repair kit; otherwise a part
};

// The comparison page tabComparar: two products, each given by (part of) its
// maker number, side by side with their component lists; the components
// both lists hold are painted green on both sides.
class VistaComparacao : public QObject
{
    Q_OBJECT
public:
    // montagemPeca and componentesReparo are the part view's and the kit
    // view's component lists: each lookup runs their query texts as the
    // start-up left them (market and language).
    VistaComparacao(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas, db::Dataset *montagemPeca,
                    db::Dataset *componentesReparo, QObject *parent = nullptr);
    ~VistaComparacao() override;

    // The home button "Comparar Produtos".
    void btnCompararClick();
    void tabCompararShow();
    void tabCompararClose();
    void tabCompararResize();
    void CarregaComparacao1() { carregaComparacao(0); }
    void CarregaComparacao2() { carregaComparacao(1); }
    void AdvGlowButton4Click();
    // Shows the page with product 1 and product 2 loaded by their keys.
    void ComparaProdutos(const ProdutoComparado &produto1, const ProdutoComparado &produto2);

    // "<key>" of every row of product n's component list (empty when the
    // half is not loaded).
    QString ListaComponentes1, ListaComponentes2;

    QWidget *tabComparar;
    QSplitter *AdvSplitter2;
    QWidget *pnlComp1, *pnlComp2;
    QLabel *lblComp1, *lblComp2;
    QLineEdit *edtProduto1, *edtProduto2;
    QLineEdit *edtComparaDescricao1, *edtComparaDescricao2;
    GradeVista *gridCompara1, *gridCompara2;
    QPushButton *AdvGlowButton4;

    db::Dataset *tProduto;
    db::Dataset *tComparaPeca1, *tComparaPeca2;
    db::Dataset *tComparaReparo1, *tComparaReparo2;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // One half's controls and state, n = 0 (product 1) or 1 (product 2).
    struct Metade
    {
        QWidget *pnlComp = nullptr;
        QLineEdit *edtProduto = nullptr;
        QLineEdit *edtComparaDescricao = nullptr;
        GradeVista *gridCompara = nullptr;
        db::Dataset *tComparaPeca = nullptr;
        db::Dataset *tComparaReparo = nullptr;
        QString *ListaComponentes = nullptr;
    };

    void montaPagina();
    QWidget *montaMetade(int n, const char *titulo);
    void pintaGrade(int n);
    // saida: the input lost the focus (a page change then does not count).
    void carregaComparacao(int n, bool saida = false);
    void carregaProduto(int n, const ProdutoComparado &produto);
    void edtProdutoChange(int n);
    void esvaziaMetade(int n);
    void escreveEntrada(int n, const QString &texto);
    void gridComparaDblClick(int n);
    bool carregada(int n) const;

    db::TDM *m_dm;
    AreaAbas *m_abas;
    Estatisticas *m_estatisticas;
    db::Dataset *m_montagemPeca;
    db::Dataset *m_componentesReparo;
    std::unique_ptr<ProdutosComparaveis> m_produtos;
    Metade m_metades[2];
    // The lookup is writing into an input: its change handler stays out.
    bool m_escrevendo = false;
};
