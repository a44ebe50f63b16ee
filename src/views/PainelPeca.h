#pragma once

#include <QObject>

class GradeVista;
class ImagemDados;
class ImagemVista;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QWidget;
class TPnlIndex;

// The part view's controls: the shared panel pnlPeca with its header, the
// left column of kits and components and the six detail pages, built on the
// template page and named as the form names them.
class PainelPeca : public QObject
{
    Q_OBJECT
public:
    PainelPeca(QWidget *tabPeca, QObject *parent = nullptr);

    QWidget *pnlPeca;
    // Header
    QLabel *lblPecaPartNumber;
    QLineEdit *edtPecaPartNumber;
    QLabel *lblPecaDescricao;
    QLineEdit *edtPecaDescricao;
    QLabel *lblPecaFabricante;
    QLineEdit *edtPecaFabricante;
    QFrame *pnlSubst;
    QLabel *lblSubstDescont;
    QLabel *imgFavPeca;
    // Left column
    QSplitter *splPeca;
    QScrollArea *ScrollPeca1;
    QLabel *lblReparosPeca;
    GradeVista *gridPecaReparos;
    QLabel *lblComponentesPeca;
    QCheckBox *ckAvulsos;
    GradeVista *gridPecaComponentes;
    // Right side
    QScrollArea *ScrollPeca2;
    QTabWidget *pagDetPeca;
    QWidget *tabVista;
    QFrame *pnlVista;
    ImagemVista *imgVistaX;
    TPnlIndex *pnlIndex;
    ImagemDados *imgDBFigura;
    QWidget *tabPecaObservacoes;
    QLabel *pnlSemObsPeca;
    QPlainTextEdit *mObsPeca;
    QWidget *tabAplicacoesPeca;
    GradeVista *gridVeiculosPeca;
    QWidget *tabReferenciasPeca;
    GradeVista *gridPecaReferencias;
    QWidget *tabInfoPeca;
    GradeVista *gridPecaInfos;
    QWidget *tabInfoTecPeca;
    QLabel *pnlSemInfoTec;
    QTextEdit *mInfoTec;
    QLabel *imgImprimirPeca;

    // Design width of the left column, the grids' minimum widths and the
    // margin right of the grids at the design width (a grid showing its
    // vertical scroll bar takes 16 px of it).
    static constexpr int kLarguraColuna = 450;
    static constexpr int kLarguraMinimaReparos = 423;
    static constexpr int kLarguraMinimaComponentes = 424;
    static constexpr int kMargemColuna = kLarguraColuna - kLarguraMinimaComponentes;
    static constexpr int kLarguraBarraRolagem = 16;
    static constexpr int kLarguraMinimaDetalhe = 611;
};
