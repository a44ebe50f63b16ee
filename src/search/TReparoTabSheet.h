#pragma once

#include "TProdutoTabSheet.h"

// A repair kit's tab with the kit view's stored state.
class TReparoTabSheet : public TProdutoTabSheet
{
public:
    explicit TReparoTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Reparo, parent) {}

    QString NumTelka;
    QString Descricao;
    // The manufacturer's reference that led here, when opened from one.
    QString ReferenciaMontadora;
};
