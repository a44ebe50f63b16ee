#pragma once

#include "TProdutoTabSheet.h"

// A part's tab with the part view's stored state.
class TPecaTabSheet : public TProdutoTabSheet
{
public:
    explicit TPecaTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Peca, parent) {}

    QString NumTelka;
    QString Descricao;
    // The manufacturer's reference that led here, when opened from one.
    QString ReferenciaMontadora;
};
