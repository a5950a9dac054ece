#include "ui/previewwindow.h"

#include "base/cancel.h"
#include "base/interaction.h"
#include "platform/paths.h"
#include "ui/preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace paveno::reports {
namespace {

const QString kFiltroPdf = QStringLiteral("Adobe Acrobat (PDF) (*.pdf)");
const QString kFiltroTxt = QStringLiteral("Plain Text (TXT) (*.txt)");

// A slice of layout between two rounds of the person's events: short enough that a key is
// answered at once, long enough that the layout goes on at nearly its full speed.
constexpr qint64 kFatiaMs = 20;
// How often a wait for pages moves its bar and lets events in, and when its bar shows.
constexpr qint64 kPassoEsperaMs = 50;
constexpr qint64 kMostraEsperaMs = 500;

QToolButton* botao(QWidget* parent, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                   const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  if (icon != QStyle::SP_CustomBase) {
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  }
  return b;
}

// One step of a long wait shown with a bar: the bar's Cancel asks "Deseja interromper?"; a Yes
// stops the work (false), a No brings the bar back for the rest.
bool stillWanted(QProgressDialog& bar, app::CancelToken& cancel, app::Interaction& ui) {
  if (bar.wasCanceled()) cancel.request();
  if (app::interruptionRequested(ui, &cancel)) return false;
  if (bar.wasCanceled()) {
    bar.reset();
    bar.show();
  }
  return true;
}

}  // namespace

PreviewWindow::PreviewWindow(std::unique_ptr<Report> report, bool printingAllowed, app::Interaction& ui,
                             QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printingAllowed_(printingAllowed), ui_(ui) {
  setWindowTitle(QStringLiteral("Visualização do Relatório"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setWindowFlag(Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(true);

  auto* barra = new QWidget(this);
  auto* linha = new QHBoxLayout(barra);
  linha->setContentsMargins(4, 2, 4, 2);
  first_ =
      botao(barra, QStringLiteral("primeira"), {}, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
  previous_ =
      botao(barra, QStringLiteral("anterior"), {}, QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
  pageBox_ = new QSpinBox(barra);
  pageBox_->setObjectName(QStringLiteral("pagina"));
  pageBox_->setAccessibleName(QStringLiteral("Página"));
  pageBox_->setKeyboardTracking(false);
  pageOf_ = new QLabel(barra);
  pageOf_->setObjectName(QStringLiteral("totalPaginas"));
  next_ = botao(barra, QStringLiteral("proxima"), {}, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
  last_ = botao(barra, QStringLiteral("ultima"), {}, QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
  auto* menos =
      botao(barra, QStringLiteral("zoomMenos"), QStringLiteral("-"), QStyle::SP_CustomBase, QStringLiteral("Diminuir"));
  zoomBox_ = new QComboBox(barra);
  zoomBox_->setObjectName(QStringLiteral("zoom"));
  for (int z : zoomSteps()) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
  auto* mais =
      botao(barra, QStringLiteral("zoomMais"), QStringLiteral("+"), QStyle::SP_CustomBase, QStringLiteral("Aumentar"));
  auto* imprimir = botao(barra, QStringLiteral("imprimir"), QStringLiteral("&Imprimir..."),
                         QStyle::SP_FileDialogContentsView, QStringLiteral("Imprimir o relatório"));
  auto* configurar = botao(barra, QStringLiteral("configurar"), QStringLiteral("C&onfigurar..."),
                           QStyle::SP_FileDialogDetailedView, QStringLiteral("Configurar a impressora"));
  auto* salvar = botao(barra, QStringLiteral("salvar"), QStringLiteral("&Salvar..."), QStyle::SP_DialogSaveButton,
                       QStringLiteral("Salvar o relatório em arquivo PDF ou TXT"));
  auto* fechar = botao(barra, QStringLiteral("fechar"), QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton,
                       QStringLiteral("Fechar a visualização"));
  imprimir->setEnabled(printingAllowed_);
  configurar->setEnabled(printingAllowed_);
  for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageBox_, pageOf_, next_, last_})
    linha->addWidget(w);
  linha->addSpacing(16);
  for (QWidget* w : std::initializer_list<QWidget*>{menos, zoomBox_, mais}) linha->addWidget(w);
  linha->addSpacing(16);
  for (QWidget* w : std::initializer_list<QWidget*>{imprimir, configurar, salvar}) linha->addWidget(w);
  linha->addStretch();
  linha->addWidget(fechar);

  sheet_ = new QLabel;
  sheet_->setObjectName(QStringLiteral("folha"));
  sheet_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(sheet_);
  scroll_->setWidgetResizable(false);  // the sheet is as large as the page at its zoom
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->viewport()->installEventFilter(this);  // Ctrl+wheel zooms
  // The page has the keyboard, as in a reader: PgDn, PgUp and the arrows scroll it and go on to
  // the next or previous page at its end (the page box is for typing a page number).
  scroll_->setFocusPolicy(Qt::StrongFocus);
  scroll_->installEventFilter(this);
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status_);

  connect(first_, &QToolButton::clicked, this, [this] { goToPage(1); });
  connect(previous_, &QToolButton::clicked, this, [this] { goToPage(page_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
  connect(last_, &QToolButton::clicked, this, [this] { goToPage(kEveryPage); });
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) { goToPage(n); });
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
  connect(menos, &QToolButton::clicked, this, &PreviewWindow::zoomOut);
  connect(mais, &QToolButton::clicked, this, &PreviewWindow::zoomIn);
  connect(imprimir, &QToolButton::clicked, this, &PreviewWindow::choosePrint);
  connect(configurar, &QToolButton::clicked, this, &PreviewWindow::chooseSetup);
  connect(salvar, &QToolButton::clicked, this, &PreviewWindow::chooseSave);
  connect(fechar, &QToolButton::clicked, this, &QDialog::accept);

  resize(900, 700);
  render();
  // The rest of the report is laid out while the person reads: a slice each time the event
  // loop has nothing else to do, from the moment the window shows (showEvent) until it is
  // closed or the report is complete. The report, destroyed with the window, takes the builder
  // and its open queries with it.
  layout_ = new QTimer(this);
  layout_->setInterval(0);
  connect(layout_, &QTimer::timeout, this, &PreviewWindow::layOutMore);
}

PreviewWindow::~PreviewWindow() = default;

QList<int> PreviewWindow::zoomSteps() { return {25, 50, 75, 100, 125, 150, 200, 300, 400}; }

QString PreviewWindow::statusText() const { return status_->currentMessage(); }

void PreviewWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowState(windowState() | Qt::WindowMaximized);
  scroll_->setFocus(Qt::OtherFocusReason);
  if (layout_ && counting()) layout_->start();
}

bool PreviewWindow::readingKey(int key) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  const bool top = bar->value() <= bar->minimum();
  const bool bottom = bar->value() >= bar->maximum();
  switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
      if (bottom) {
        goToPage(page_ + 1);  // stays on the last page
      } else {
        bar->triggerAction(key == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                   : QAbstractSlider::SliderSingleStepAdd);
      }
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
      if (top) {
        if (page_ > 1) {
          goToPage(page_ - 1);
          bar->setValue(bar->maximum());  // the previous page is met at its end
        }
      } else {
        bar->triggerAction(key == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                 : QAbstractSlider::SliderSingleStepSub);
      }
      return true;
    default:
      return false;
  }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      goToPage(page_ + 1);
      return;
    case Qt::Key_PageUp:
      goToPage(page_ - 1);
      return;
    case Qt::Key_Home:
      goToPage(1);
      return;
    case Qt::Key_End:
      goToPage(kEveryPage);
      return;
    case Qt::Key_Plus:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) return readingKey(key->key());
  }
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* roda = static_cast<QWheelEvent*>(event);
    if (roda->modifiers() & Qt::ControlModifier) {
      if (roda->angleDelta().y() > 0) zoomIn();
      if (roda->angleDelta().y() < 0) zoomOut();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::goToPage(int number) {
  if (number > report_->pagesReady() && !waitForPages(number)) {
    showPosition();  // the page box back to the page shown
    return;
  }
  const int n = qBound(1, number, qMax(1, report_->pagesReady()));
  if (n == page_ && !sheet_->pixmap().isNull()) return showCounted();
  page_ = n;
  render();
}

void PreviewWindow::setZoom(int percent) {
  const QList<int> passos = zoomSteps();
  const int z = qBound(passos.first(), percent, passos.last());
  if (z == zoom_) return;
  zoom_ = z;
  render();
}

void PreviewWindow::zoomIn() {
  for (int z : zoomSteps()) {
    if (z > zoom_) return setZoom(z);
  }
}

void PreviewWindow::zoomOut() {
  const QList<int> passos = zoomSteps();
  for (auto it = passos.crbegin(); it != passos.crend(); ++it) {
    if (*it < zoom_) return setZoom(*it);
  }
}

void PreviewWindow::render() {
  showStatus(QStringLiteral("Gerando página %1").arg(page_));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // At 100 % a page is as large on the screen as on paper.
  const int dpi = qMax(10, logicalDpiX() * zoom_ / 100);
  // A page drawn while the pages are still being counted says "de ..." in its header rather
  // than wait for the whole report; the preview holds the page on screen only, so once the count
  // is known that one page is drawn again (layOutMore) and every page drawn after has its total.
  // Files and the printer always wait for the total: their pages never say "...".
  const QImage imagem = report_->pageImage(page_, dpi, Report::Total::IfKnown);
  drawnWithoutTotal_ = counting();
  QApplication::restoreOverrideCursor();
  const bool outraPagina = sheet_->property("pagina").toInt() != page_;
  sheet_->setPixmap(QPixmap::fromImage(imagem));
  sheet_->adjustSize();
  sheet_->setProperty("pagina", page_);
  if (outraPagina) scroll_->verticalScrollBar()->setValue(0);  // a new page is read from its top
  zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
  showPosition();
}

void PreviewWindow::showPosition() {
  const bool contando = counting();
  {
    const QSignalBlocker bloqueio(pageBox_);
    // While the pages are counted any page may be asked for; it is waited for.
    pageBox_->setRange(1, contando ? 999999 : qMax(1, pageCount()));
    pageBox_->setValue(page_);
  }
  pageOf_->setText(contando ? QStringLiteral("de ...") : QStringLiteral("de %1").arg(pageCount()));
  first_->setEnabled(page_ > 1);
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(contando || page_ < pageCount());
  last_->setEnabled(contando || page_ < pageCount());
  showStatus(contando
                 ? QStringLiteral("Página %1 de ... (contando as páginas: %2 até agora)").arg(page_).arg(pageCount())
                 : QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

void PreviewWindow::layOutMore() {
  if (waiting_) return;  // a wait is laying the report out itself
  if (!isVisible()) {    // closed: no one reads on (showEvent starts again)
    layout_->stop();
    return;
  }
  if (counting()) {
    QElapsedTimer fatia;
    fatia.start();
    try {
      report_->layOut([&fatia] { return fatia.elapsed() < kFatiaMs; });
    } catch (...) {
      layout_->stop();  // the failure is told once, not at every slice
      throw;
    }
  }
  showCounted();
}

void PreviewWindow::showCounted() {
  if (counting()) return showPosition();
  layout_->stop();
  if (drawnWithoutTotal_) return render();  // the page on screen gets its "de m"
  showPosition();
}

bool PreviewWindow::waitForPages(int number) {
  if (!counting() || report_->pagesReady() >= number) return true;
  waiting_ = true;
  const auto fim = qScopeGuard([this] { waiting_ = false; });
  const bool todas = number == kEveryPage;
  const bool aberta = isVisible();
  QProgressDialog progresso(QString(), QStringLiteral("Cancelar"), 0, todas ? 0 : number, this);
  progresso.setWindowTitle(windowTitle());
  progresso.setWindowModality(Qt::WindowModal);
  progresso.setAutoReset(false);
  progresso.setAutoClose(false);
  progresso.setMinimumDuration(std::numeric_limits<int>::max());  // shown below, when it lasts
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QElapsedTimer desde;
  desde.start();
  qint64 passo = 0;
  app::CancelToken cancelar;
  bool interrompido = false;
  report_->layOut([&] {
    if (report_->pagesReady() >= number) return false;
    if (desde.elapsed() < passo) return true;
    passo = desde.elapsed() + kPassoEsperaMs;
    if (!progresso.isVisible() && desde.elapsed() >= kMostraEsperaMs) progresso.show();
    if (!progresso.isVisible()) return true;
    const int feitas = report_->pagesReady();
    progresso.setLabelText(todas ? QStringLiteral("Contando as páginas: %1").arg(feitas)
                                 : QStringLiteral("Gerando página %1").arg(feitas + 1));
    if (!todas) progresso.setValue(feitas);
    showPosition();  // the count so far, in the window's status too
    // The person's events go to the bar only (it is modal), so nothing reads the report here.
    QApplication::processEvents();
    if ((aberta && !isVisible()) || !stillWanted(progresso, cancelar, ui_)) {
      interrompido = true;
      return false;
    }
    return true;
  });
  progresso.close();
  return !interrompido;
}

void PreviewWindow::showStatus(const QString& text) {
  status_->showMessage(text);
  emit statusShown(text);
}

QPrinter& PreviewWindow::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(report_->header().titulo);
    printer_->setPageSize(QPageSize(QPageSize::A4));
  }
  return *printer_;
}

bool PreviewWindow::saveAs(const QString& path) {
  if (!waitForPages(kEveryPage)) return false;  // a file holds every page
  showCounted();
  bool ok = false;
  if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
    QSaveFile arquivo(path);
    if (arquivo.open(QIODevice::WriteOnly)) {
      report_->writeText(arquivo);
      ok = arquivo.commit();
    }
  } else {
    // A long report takes seconds to draw: the pages written so far are shown, and Cancel (once
    // the interruption is confirmed) stops the save with no file left behind.
    QProgressDialog progresso(QString(), QStringLiteral("Cancelar"), 0, pageCount(), this);
    progresso.setWindowTitle(QStringLiteral("Salvar relatório"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    app::CancelToken cancelar;
    bool interrompido = false;
    ok = report_->writePdf(path, [&](int n) {
      progresso.setLabelText(QStringLiteral("Gravando página %1 de %2").arg(n).arg(pageCount()));
      progresso.setValue(n - 1);
      interrompido = !stillWanted(progresso, cancelar, ui_);
      return !interrompido;
    });
    progresso.close();
    if (interrompido) return false;
  }
  if (!ok) {
    ui_.show(app::DialogKind::Warning,
             QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
  }
  return ok;
}

bool PreviewWindow::printOn(QPrinter& target) {
  if (!waitForPages(kEveryPage)) return false;
  showCounted();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = printReport(*report_, target, [this](int n) {
    showStatus(QStringLiteral("Imprimindo página %1").arg(n));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  QApplication::restoreOverrideCursor();
  showPosition();
  if (!ok) ui_.show(app::DialogKind::Warning, QStringLiteral("Não foi possível imprimir o relatório."));
  return ok;
}

void PreviewWindow::choosePrint() {
  if (!printingAllowed_) return;
  if (!waitForPages(kEveryPage)) return;  // the dialog offers the range of every page
  showCounted();
  QPrintDialog dialogo(&printer(), this);
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
  dialogo.setOption(QAbstractPrintDialog::PrintCollateCopies);
  dialogo.setOption(QAbstractPrintDialog::PrintToFile);
  dialogo.setMinMax(1, pageCount());
  if (dialogo.exec() == QDialog::Accepted) printOn(printer());
}

void PreviewWindow::chooseSetup() {
  if (!printingAllowed_) return;
  QPageSetupDialog dialogo(&printer(), this);
  dialogo.exec();
}

void PreviewWindow::chooseSave() {
  QString filtro = kFiltroPdf;
  QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"),
                                                 QDir(platform::saveFolder()).filePath(QStringLiteral("Relatorio.pdf")),
                                                 kFiltroPdf + QStringLiteral(";;") + kFiltroTxt, &filtro);
  if (caminho.isEmpty()) return;
  platform::rememberSaveFolder(caminho);
  // A name typed with either suffix is taken as it is; otherwise the chosen type's is added.
  const QString digitado = QFileInfo(caminho).suffix().toLower();
  if (digitado != u"pdf" && digitado != u"txt") {
    caminho += filtro == kFiltroTxt ? QStringLiteral(".txt") : QStringLiteral(".pdf");
  }
  saveAs(caminho);
}

}  // namespace paveno::reports
