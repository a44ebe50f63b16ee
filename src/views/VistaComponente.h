#pragma once

#include <QHash>
#include <QObject>

class AreaAbas;
class FotoDados;
class GradeVista;
class HistoricoFavoritos;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TComponenteTabSheet;
class TProdutoTabSheet;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The component view: the component's tab record, the shared panel
// pnlComponente loaded from it on every show, the sold-separately or
// substitute notice, the photo, the parts and kits the component goes into
// with their navigation, and the user's place kept per tab.
class VistaComponente : public QObject
{
    Q_OBJECT
public:
    VistaComponente(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, QObject *parent = nullptr);

    // What a component tab keeps besides its number and description.
    struct Estado
    {
        QString ChaveSubstituto;
        QString NumSubstituto;
        int PosPeca = 0;
        int PosReparo = 0;
        QString Observacoes;
        bool VendidoMercado = false;
    };
    Estado &estado(TProdutoTabSheet *aba) { return m_estados[aba]; }

    void tabComponenteShow(TComponenteTabSheet *aba);
    TComponenteTabSheet *AbaComPainel() const;
    bool CarregandoComponente = false;

    QWidget *pnlComponente;
    QLineEdit *edtCompPartNumber;
    QLineEdit *edtCompDescricao;
    QFrame *pnlCompSubst;
    QLabel *lblCompSubstDescont;
    QLabel *imgFavComponente;
    GradeVista *gridComponetesPecas;
    GradeVista *gridComponetesReparos;
    QLabel *lblObsComponente;
    QPlainTextEdit *mObsComponente;
    FotoDados *imgPecaComponente;

    db::Dataset *tFotoPeca;
    db::Dataset *tCompPecas;
    db::Dataset *tCompReparos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPainel(QWidget *modelo);
    void conecta();
    void preenche(TComponenteTabSheet *aba, db::AbstractDataset *linha);
    void mostraAviso(TComponenteTabSheet *aba);
    void salvaPosicao(db::AbstractDataset *dataset, const QString &campo, int Estado::*posicao);

    db::TDM *m_dm;
    AreaAbas *m_abas;
    HistoricoFavoritos *m_listas;
    QHash<TProdutoTabSheet *, Estado> m_estados;
};
