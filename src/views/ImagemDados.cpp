/*
 * Binds a widget to one column of a dataset's current row and decodes that column's bytes into a
 * QImage; a holder flag keeps it hidden through every later setVisible call.
 */
#include "ImagemDados.h"

#include "db/AbstractDataset.h"

ImagemDados::ImagemDados(const QString &campo, QWidget *parent) : QWidget(parent), m_campo(campo)
{
    setProperty("tag", 1);
    m_dica = QStringLiteral("!!NÃO USAR HINT E TAG");
}

void ImagemDados::setGuardiao(bool guardiao)
{
    m_guardiao = guardiao;
    if (guardiao)
        QWidget::setVisible(false);
}

void ImagemDados::setVisible(bool visivel)
{
    QWidget::setVisible(visivel && !m_guardiao);
}

void ImagemDados::vincula(db::AbstractDataset *dataset, const QString &campo)
{
    m_dataset = dataset;
    m_campo = campo;
}

bool ImagemDados::temValor() const
{
    if (!m_dataset || !m_dataset->isActive() || m_dataset->isEmpty())
        return false;
    const int i = m_dataset->fieldIndex(m_campo);
    // A missing column, an inactive or empty dataset, or a null value all count as no value, and
    // imagem then returns a null QImage.
    return i >= 0 && !m_dataset->value(m_campo).isNull();
}

QImage ImagemDados::imagem() const
{
    if (!temValor())
        return QImage();
    return QImage::fromData(m_dataset->value(m_campo).toByteArray());
}
