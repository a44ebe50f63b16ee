#pragma once

#include "TProdutoTabSheet.h"

// A picture family's tab with the family view's stored state.
class TSubGrupoTabSheet : public TProdutoTabSheet
{
public:
    explicit TSubGrupoTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::SubGrupo, parent) {}

    QString Descricao;
    // CHAVE_PECA of the selected part, 0 at creation.
    int PosPeca = 0;
};
