#pragma once

#include "TProdutoTabSheet.h"

// A component's tab with the component view's stored state.
class TComponenteTabSheet : public TProdutoTabSheet
{
public:
    explicit TComponenteTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Componente, parent) {}

    QString NumTelka;
    QString Descricao;
};
