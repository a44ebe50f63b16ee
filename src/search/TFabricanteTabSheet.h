#pragma once

#include "TProdutoTabSheet.h"

// A vehicle manufacturer's tab with its view's stored state.
class TFabricanteTabSheet : public TProdutoTabSheet
{
public:
    explicit TFabricanteTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Fabricante, parent) {}

    QString Descricao;
};
