/*
 * Counts spontaneous events through a filter on the application object, which must exist before
 * construction and still exist at destruction.
 */
#include "WindowSystemEvents.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

WindowSystemEvents::WindowSystemEvents() {
    QCoreApplication::instance()->installEventFilter(this);
}

WindowSystemEvents::~WindowSystemEvents() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowSystemEvents::eventFilter(QObject*, QEvent* event) {
    if (event->spontaneous()) {
        ++FCount;
    }
    // False lets the event reach its receiver.
    return false;
}

}  // namespace testsupport
