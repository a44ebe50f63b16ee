#pragma once

#include <QObject>

class AreaAbas;
class FotoDados;
class GradeVista;
class QLineEdit;
class QWidget;
class TSubGrupoTabSheet;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The picture family view: the shared panel pnlSubGrupo with the family's
// active parts in the market and the photo of the selected part, reloaded
// every time a family tab is shown, with the selected part kept per tab.
class VistaSubGrupo : public QObject
{
    Q_OBJECT
public:
    VistaSubGrupo(db::TDM *dm, AreaAbas *abas, QObject *parent = nullptr);

    void tabSubGrupoShow(TSubGrupoTabSheet *aba);
    TSubGrupoTabSheet *AbaComPainel() const;
    // The row rule: the selected part is saved in the tab and its photo shown.
    void tFamiliaSubGrupoPecasAfterScroll();
    void gridSubgrupoPecasDblClick();

    bool CarregandoSubGrupo = false;

    QWidget *pnlSubGrupo;
    QLineEdit *edtDescricaoImagem;
    GradeVista *gridSubgrupoPecas;
    FotoDados *imgPecaSubGrupo;

    db::Dataset *tFamiliaSubGrupoPecas;
    db::Dataset *tFotoPeca;

private:
    db::TDM *m_dm;
    AreaAbas *m_abas;
};
