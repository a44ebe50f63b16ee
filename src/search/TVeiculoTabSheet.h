#pragma once

#include "TProdutoTabSheet.h"

// A vehicle's tab with the vehicle view's stored state.
class TVeiculoTabSheet : public TProdutoTabSheet
{
public:
    explicit TVeiculoTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Veiculo, parent) {}

    QString Descricao;
};
