/*
 * Copies the run's reparo, avulso and selected-font colours into the picture-detail callout state,
 * then creates the part view on the main window, so the colours are in place before the view
 * exists.
 */
#include "InstalaVistaPeca.h"
#include "CoresVista.h"
#include "PnlImagemDet.h"
#include "VistaPeca.h"

#include <QWidget>

VistaPeca *InstalaVistaPeca(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas)
{
    // The callouts take the view colours of the run.
    EstadoPnlImagemDet &e = PnlImagemDet();
    e.CorPnlIndexReparo = Cores().CorReparo;
    e.CorPnlIndexAvulso = Cores().CorAvulso;
    e.CorFontePnlIndexReparo = e.CorFontePnlIndexAvulso = e.CorFontePnlIndexMarcado =
        Cores().CorFonteSelecionada;
    return new VistaPeca(principal, dm, abas, listas, principal);
}
