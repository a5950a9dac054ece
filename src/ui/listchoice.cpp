#include "ui/listchoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace paveno::ui {

namespace {

// Watches the box's list window: open from its showing until just after it hides, for the
// activation Qt reports once the list is gone.
class ListWatch : public QObject {
 public:
  explicit ListWatch(QObject* parent) : QObject(parent) {}
  bool open = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      open = true;
    } else if (event->type() == QEvent::Hide) {
      QTimer::singleShot(0, this, [this] { open = false; });
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void onChosenFromList(QComboBox* box, std::function<void()> chosen) {
  auto* watch = new ListWatch(box);
  box->view()->window()->installEventFilter(watch);
  QObject::connect(box, &QComboBox::activated, watch, [watch, chosen = std::move(chosen)] {
    if (watch->open) chosen();
  });
}

}  // namespace paveno::ui
