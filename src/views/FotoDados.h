#pragma once

#include "ImagemDados.h"

// A product photo bound to a picture column: drawn centred and scaled down
// proportionally to the control when larger.
class FotoDados : public ImagemDados
{
    Q_OBJECT
public:
    using ImagemDados::ImagemDados;

    // Rebinds and repaints.
    void atualiza() { update(); }

protected:
    void paintEvent(QPaintEvent *evento) override;
};
