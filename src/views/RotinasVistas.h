#pragma once

// Routines the product views share.

#include <QString>

class ImagemDados;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The product is sold in the market of the interface language: Portuguese
// reads vendasAbr, Spanish vendasAla ("SIM", exactly); English never.
bool VendidoNoMercado(const QString &vendasAbr, const QString &vendasAla);

// Binds the picture control to its column of the part's IMG_PECA row, or to
// the language's "product in development" picture of the parameters record
// when the part has none; the control shows only a non-null picture.
void CarregaFiguraPeca(int chave, ImagemDados *imagem, db::Dataset *tFotoPeca, db::TDM *dm);
