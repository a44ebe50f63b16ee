/*
 * Installs one application-wide event filter and, only once, a proxy style that sets the tooltip
 * wake-up delay to kPausaDica. A left click on any object named pnlFind runs the btnFindClick
 * start hook when one is set, and the click is consumed. A wheel event over a table view or its
 * viewport moves the grid by one row and never reaches the grid. Widgets without their own tooltip
 * duration get kDuracaoDica. The destructor removes the filter while the application object still
 * exists.
 */
#include "AppEvents.h"

#include "StartupHooks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>
#include <QWheelEvent>

namespace {

// The application's style with the hint pause of the program.
class EstiloDicas : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *opcao, const QWidget *widget,
                  QStyleHintReturn *retorno) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return AppEvents::kPausaDica;
        return QProxyStyle::styleHint(hint, opcao, widget, retorno);
    }
};

} // namespace

AppEvents::AppEvents(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Eventos"));
    qApp->installEventFilter(this);
    // Wrapping only when the current style is not already EstiloDicas avoids nesting a second
    // proxy when another AppEvents is built. The base is created from the current style's name, so
    // the look does not change.
    if (!dynamic_cast<EstiloDicas *>(QApplication::style()))
        QApplication::setStyle(new EstiloDicas(QStyleFactory::create(QApplication::style()->name())));
}

AppEvents::~AppEvents()
{
    // qApp may already be gone when this object outlives the application.
    if (qApp)
        qApp->removeEventFilter(this);
}

QAbstractItemView *AppEvents::GradeDe(QObject *objeto)
{
    // Wheel events arrive at a table's viewport, so both the table and its viewport map to the
    // table. Other item views give null.
    if (auto *grade = qobject_cast<QTableView *>(objeto))
        return grade;
    if (auto *w = qobject_cast<QWidget *>(objeto)) {
        if (auto *grade = qobject_cast<QTableView *>(w->parentWidget())) {
            if (grade->viewport() == w)
                return grade;
        }
    }
    return nullptr;
}

void AppEvents::RolaUmaLinha(QAbstractItemView *grade, int delta)
{
    QScrollBar *barra = grade->verticalScrollBar();
    if (grade->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        // In per-pixel mode one row is row 0's height, at least 1 so an empty table still moves.
        // Wheel down (negative delta) adds to the value: with a 24 px row, 100 becomes 124.
        const int linha = qMax(1, grade->sizeHintForRow(0));
        barra->setValue(barra->value() + (delta < 0 ? linha : -linha));
        return;
    }
    // In per-item mode a single step is one row.
    barra->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd
                                   : QAbstractSlider::SliderSingleStepSub);
}

bool AppEvents::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto *clique = static_cast<QMouseEvent *>(evento);
        if (clique->button() == Qt::LeftButton && objeto->objectName() == QStringLiteral("pnlFind")) {
            if (const auto &gancho = GanchosInicio().btnFindClick) {
                gancho();
                // The click is consumed only when a hook exists; otherwise it goes on as usual.
                return true;
            }
        }
        break;
    }
    case QEvent::Wheel: {
        // A wheel notch over a grid moves it by exactly one line.
        if (QAbstractItemView *grade = GradeDe(objeto)) {
            const int delta = static_cast<QWheelEvent *>(evento)->angleDelta().y();
            if (delta != 0)
                RolaUmaLinha(grade, delta);
            // Consumed even when the vertical delta is 0, as with a purely horizontal wheel.
            return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        // Widgets that set no duration of their own keep their hint 20 s.
        auto *w = qobject_cast<QWidget *>(objeto);
        // Only the default negative duration is replaced; a duration a widget set itself is kept.
        if (w && w->toolTipDuration() < 0)
            w->setToolTipDuration(kDuracaoDica);
        break;
    }
    default:
        break;
    }
    // The base filter passes every remaining event on unchanged.
    return QObject::eventFilter(objeto, evento);
}
