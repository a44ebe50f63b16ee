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
class QTabWidget;
class QWidget;
class TProdutoTabSheet;
class TReparoTabSheet;
class VistaPeca;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The repair-kit view: the kit's tab record, the shared panel pnlReparo
// loaded from it on every show, the notices, the kit photo, the lists of
// parts, components, references and bulletins with their navigation, and
// the user's place kept per tab.
class VistaReparo : public QObject
{
    Q_OBJECT
public:
    // peca: the part view, whose bulletin opening and page colours the kit
    // view shares.
    VistaReparo(db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas, VistaPeca *peca,
                QObject *parent = nullptr);

    // What a kit tab keeps besides its number, description and reference.
    struct Estado
    {
        int PosComponente = 0;
        int PosReferencia = 0;
        int PosInformativo = 0;
        QString ChaveSubstituto;
        QString NumSubstituto;
        int PaginaDetalhe = 0;
        int PosPeca = 0;
        QString Observacoes;
        bool VendidoMercado = false;
    };
    Estado &estado(TProdutoTabSheet *aba) { return m_estados[aba]; }

    void tabReparoShow(TReparoTabSheet *aba);
    TReparoTabSheet *AbaComPainel() const;
    bool CarregandoReparo = false;

    QWidget *pnlReparo;
    QLabel *lblReparoDescricao;
    QLineEdit *edtReparoDescricao;
    QLabel *lblReparoPartNumber;
    QLineEdit *edtReparoPartNumber;
    QLabel *lblReparoFabricante;
    QLineEdit *edtReparoFabricante;
    QFrame *pnlReparoSubst;
    QLabel *lblReparoSubstDescont;
    QLabel *imgFavReparo;
    QTabWidget *pagDetReparo;
    QWidget *tabRepPecas;
    GradeVista *gridReparoPecas;
    GradeVista *gridReparoComponentes;
    FotoDados *imgReparo;
    QWidget *tabRepObs;
    QLabel *pnlSemObsReparo;
    QPlainTextEdit *mObsReparo;
    QWidget *tabRepReferencias;
    GradeVista *gridReparoReferencias;
    QWidget *tabRepInfo;
    GradeVista *gridReparoInfos;

    db::Dataset *tFotoReparo;
    db::Dataset *tReparoComponentes;
    db::Dataset *tReparoPecas;
    db::Dataset *tReparoReferencias;
    db::Dataset *tReparoInfos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPainel(QWidget *modelo);
    void conecta();
    void preenche(TReparoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia);
    void mostraAviso(TReparoTabSheet *aba);
    void coresAbas(TReparoTabSheet *aba);
    void salvaPosicao(db::AbstractDataset *dataset, const QString &campo, int Estado::*posicao);
    void pagDetReparoChange(int pagina);

    db::TDM *m_dm;
    AreaAbas *m_abas;
    HistoricoFavoritos *m_listas;
    VistaPeca *m_peca;
    QHash<TProdutoTabSheet *, Estado> m_estados;
};
