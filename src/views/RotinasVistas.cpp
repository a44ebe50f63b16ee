/*
 * Holds two helpers the product views share: one decides whether a product is sold in the current
 * language's market, and one binds a part's picture control to its picture or to the fallback
 * picture.
 */
#include "RotinasVistas.h"
#include "ImagemDados.h"

#include "db/TDM.h"
#include "i18n/Traduz.h"

bool VendidoNoMercado(const QString &vendasAbr, const QString &vendasAla)
{
    // Examples: an empty suffix with vendasAbr "SIM" gives true; "_ESP" with vendasAla "sim" gives
    // false, since the comparison is exact; any other suffix gives false.
    const QString &sufixo = SufixoIdioma();
    if (sufixo.isEmpty())
        return vendasAbr == QLatin1String("SIM");
    if (sufixo == QLatin1String("_ESP"))
        return vendasAla == QLatin1String("SIM");
    return false;
}

void CarregaFiguraPeca(int chave, ImagemDados *imagem, db::Dataset *tFotoPeca, db::TDM *dm)
{
    tFotoPeca->close();
    tFotoPeca->setParam(QStringLiteral("CHAVE"), chave);
    tFotoPeca->open();
    // The control's own column is remembered in its hint the first time.
    if (imagem->property("tag").toInt() == 1) {
        imagem->setDica(imagem->campo());
        imagem->setProperty("tag", 2);
    }
    const QString coluna = imagem->dica();
    // There is no picture when the part has no row, the dataset lacks that column, or the value is
    // null.
    const bool semFigura =
        tFotoPeca->isEmpty() || tFotoPeca->fieldIndex(coluna) < 0 || tFotoPeca->fieldByName(coluna).isNull();
    if (semFigura) {
        if (!dm->tParam->isActive())
            dm->tParam->open();
        imagem->vincula(dm->tParam, QStringLiteral("IMG_PRODUTO_DESENV") + SufixoIdioma());
    } else {
        imagem->vincula(tFotoPeca, coluna);
    }
    // This also hides the fallback when the parameters record has no value there.
    imagem->setVisible(imagem->temValor());
}
