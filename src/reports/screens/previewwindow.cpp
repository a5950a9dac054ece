/*
 * Shows a Report one page at a time as an image inside a scrollable, maximised dialog, with
 * paging, zoom, printing and saving to PDF or text. The constructor builds the tool bar and wires
 * its buttons to goToPage, setZoom, zoomIn, zoomOut and the choose commands. Every page or zoom
 * change ends in render, which asks the report for the page image at a resolution derived from the
 * zoom and then refreshes the page box, zoom box, navigation buttons and status line. Keys and
 * Ctrl+wheel reach readingKey and the zoom through event filters on the scroll area and its
 * viewport. One QPrinter is created on first use and kept, so choices made in page setup carry
 * over to printing, and failures are reported through the Interaction given to the constructor.
 */
#include "reports/screens/previewwindow.h"

#include "base/cancel.h"
#include "base/interaction.h"
#include "platform/paths.h"
#include "reports/screens/preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace paveno::reports {
namespace {

// chooseSave compares the filter the person picked against kFiltroTxt to decide which suffix to
// add, so these exact strings must also be the ones offered to the file dialog.
const QString kFiltroPdf = QStringLiteral("Adobe Acrobat (PDF) (*.pdf)");
const QString kFiltroTxt = QStringLiteral("Plain Text (TXT) (*.txt)");

// Builds an auto-raised tool button. SP_CustomBase serves as the marker for no icon and leaves a
// text-only button, as for the zoom "-" and "+". When an icon is given, empty text makes the
// button icon-only.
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

}  // namespace

// The report must be non-null: pageCount() reads it while the bar is built, and render() draws
// page 1 before the constructor returns.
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
  // qMax keeps the range at 1..1 for a report with no pages, so the spin box never gets an empty
  // range.
  pageBox_->setRange(1, qMax(1, pageCount()));
  // With keyboard tracking off, valueChanged fires only on Enter or loss of focus, so typing "12"
  // does not first render page 1.
  pageBox_->setKeyboardTracking(false);
  pageOf_ = new QLabel(QStringLiteral("de %1").arg(pageCount()), barra);
  next_ = botao(barra, QStringLiteral("proxima"), {}, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
  last_ = botao(barra, QStringLiteral("ultima"), {}, QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
  auto* menos =
      botao(barra, QStringLiteral("zoomMenos"), QStringLiteral("-"), QStyle::SP_CustomBase, QStringLiteral("Diminuir"));
  zoomBox_ = new QComboBox(barra);
  zoomBox_->setObjectName(QStringLiteral("zoom"));
  // Each entry carries its percentage as item data: the activated handler reads it back, and
  // render finds the entry again with findData.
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
  // choosePrint and chooseSetup also check the flag themselves, so they do nothing even when
  // called directly.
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

  // The sheet is created without a parent; setWidget hands it to the scroll area, which then owns
  // it.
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
  // Key presses on the scroll area go through eventFilter to readingKey, so the arrows and page
  // keys read through the page before paging.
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
  connect(last_, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
  // This fires only when the person changes the number, because render sets the box with its
  // signals blocked.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) { goToPage(n); });
  // activated is emitted only for a choice made by the person, so render's setCurrentIndex does
  // not call setZoom again.
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
  connect(menos, &QToolButton::clicked, this, &PreviewWindow::zoomOut);
  connect(mais, &QToolButton::clicked, this, &PreviewWindow::zoomIn);
  connect(imprimir, &QToolButton::clicked, this, &PreviewWindow::choosePrint);
  connect(configurar, &QToolButton::clicked, this, &PreviewWindow::chooseSetup);
  connect(salvar, &QToolButton::clicked, this, &PreviewWindow::chooseSave);
  connect(fechar, &QToolButton::clicked, this, &QDialog::accept);

  resize(900, 700);
  render();
}

PreviewWindow::~PreviewWindow() = default;

// The steps must stay in ascending order: setZoom clamps between the first and last, zoomIn scans
// forward for the first larger step, and zoomOut scans backward for the first smaller one.
QList<int> PreviewWindow::zoomSteps() { return {25, 50, 75, 100, 125, 150, 200, 300, 400}; }

QString PreviewWindow::statusText() const { return status_->currentMessage(); }

// Each showing maximises the window and gives the page the focus, so the reading keys work without
// a click first.
void PreviewWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowState(windowState() | Qt::WindowMaximized);
  scroll_->setFocus(Qt::OtherFocusReason);
}

// Top and bottom are measured before acting, and the four keys return true even when nothing moves
// (for example Down at the end of the last page), so the dialog never handles them a second time.
bool PreviewWindow::readingKey(int key) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  const bool top = bar->value() <= bar->minimum();
  const bool bottom = bar->value() >= bar->maximum();
  switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
      if (bottom) {
        if (page_ < pageCount()) goToPage(page_ + 1);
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
          // This must come after goToPage, because render sets a new page's scroll to 0; only
          // afterwards can it be moved to the maximum.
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

// Reached for keys that the focused child did not use. Here PgDn and PgUp turn whole pages, unlike
// readingKey, and Home, End, plus and minus jump or zoom. All other keys, Escape among them, get
// the dialog's usual handling.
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
      goToPage(pageCount());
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
    // Keypad arrows carry KeypadModifier, so they count as plain keys. Any other modifier skips
    // readingKey and the key goes on normally.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) return readingKey(key->key());
  }
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* roda = static_cast<QWheelEvent*>(event);
    // A wheel turn without Ctrl is left to scroll the page. With Ctrl it is consumed even when its
    // vertical delta is 0, and then the zoom does not change.
    if (roda->modifiers() & Qt::ControlModifier) {
      if (roda->angleDelta().y() > 0) zoomIn();
      if (roda->angleDelta().y() < 0) zoomOut();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::goToPage(int number) {
  // With 5 pages, 9 becomes 5 and 0 becomes 1. A repeated request for the current page is skipped
  // only once a pixmap is on screen.
  const int n = qBound(1, number, qMax(1, pageCount()));
  if (n == page_ && !sheet_->pixmap().isNull()) return;
  page_ = n;
  render();
}

void PreviewWindow::setZoom(int percent) {
  const QList<int> passos = zoomSteps();
  // setZoom(10) gives 25 and setZoom(500) gives 400. A value between steps, such as 110, is kept
  // as given.
  const int z = qBound(passos.first(), percent, passos.last());
  if (z == zoom_) return;
  zoom_ = z;
  render();
}

// Picks the first step above the current zoom: 110 becomes 125, and 100 becomes 125. At 400
// nothing changes.
void PreviewWindow::zoomIn() {
  for (int z : zoomSteps()) {
    if (z > zoom_) return setZoom(z);
  }
}

// Picks the first step below the current zoom, scanning from the end: 110 becomes 100. At 25
// nothing changes.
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
  const QImage imagem = report_->pageImage(page_, dpi);
  QApplication::restoreOverrideCursor();
  // The "pagina" property records which page the sheet shows, so the scroll returns to the top
  // only when the page changes, not when the zoom does.
  const bool outraPagina = sheet_->property("pagina").toInt() != page_;
  sheet_->setPixmap(QPixmap::fromImage(imagem));
  // Because the scroll area does not resize its widget, the sheet must take the pixmap's size
  // itself, or no scroll bars would appear.
  sheet_->adjustSize();
  sheet_->setProperty("pagina", page_);
  if (outraPagina) scroll_->verticalScrollBar()->setValue(0);  // a new page is read from its top
  {
    // Blocking stops valueChanged from calling goToPage from inside render.
    const QSignalBlocker bloqueio(pageBox_);
    pageBox_->setValue(page_);
  }
  zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
  first_->setEnabled(page_ > 1);
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(page_ < pageCount());
  last_->setEnabled(page_ < pageCount());
  showStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

// Besides the status bar, the text is emitted as statusShown, so outside code can follow the
// messages.
void PreviewWindow::showStatus(const QString& text) {
  status_->showMessage(text);
  emit statusShown(text);
}

// Created on first use in high resolution on A4, with the report's title as the document name.
// Later calls return the same printer with whatever the dialogs changed.
QPrinter& PreviewWindow::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(report_->header().titulo);
    printer_->setPageSize(QPageSize(QPageSize::A4));
  }
  return *printer_;
}

// Any path not ending in ".txt" (case-insensitive) is written as PDF. The text branch goes through
// QSaveFile, so the target is replaced only when commit succeeds.
bool PreviewWindow::saveAs(const QString& path) {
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
    // Without auto-reset and auto-close, reaching the maximum does not hide the dialog or clear
    // the Cancel state while pages are still being written.
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    app::CancelToken cancelar;
    bool interrompido = false;
    // The callback runs for each page n. setValue(n - 1) shows the pages already finished, and
    // returning false makes writePdf stop.
    ok = report_->writePdf(path, [&](int n) {
      progresso.setLabelText(QStringLiteral("Gravando página %1 de %2").arg(n).arg(pageCount()));
      progresso.setValue(n - 1);
      // A press on Cancel is only a request on the token. interruptionRequested, with ui_, decides
      // whether the save really stops.
      if (progresso.wasCanceled()) cancelar.request();
      if (app::interruptionRequested(ui_, &cancelar)) {
        interrompido = true;
        return false;
      }
      if (progresso.wasCanceled()) {  // the person chose to go on: the bar comes back
        progresso.reset();
        progresso.show();
      }
      return true;
    });
    progresso.close();
    // An interrupted save returns at once, without the failure warning below.
    if (interrompido) return false;
  }
  // This one warning covers a text file that cannot be opened or committed and a PDF that writePdf
  // reports as failed.
  if (!ok) {
    ui_.show(app::DialogKind::Warning,
             QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
  }
  return ok;
}

bool PreviewWindow::printOn(QPrinter& target) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Processing events without user input lets the status bar repaint for each page while clicks
  // and keys wait until printing ends.
  const bool ok = printReport(*report_, target, [this](int n) {
    showStatus(QStringLiteral("Imprimindo página %1").arg(n));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  QApplication::restoreOverrideCursor();
  // After printing, the status line shows the current page again in place of the last "Imprimindo"
  // message.
  showStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
  if (!ok) ui_.show(app::DialogKind::Warning, QStringLiteral("Não foi possível imprimir o relatório."));
  return ok;
}

// The print dialog edits the kept printer directly, and its page range is limited to 1..pageCount.
// Printing happens only when the dialog is accepted.
void PreviewWindow::choosePrint() {
  if (!printingAllowed_) return;
  QPrintDialog dialogo(&printer(), this);
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
  dialogo.setOption(QAbstractPrintDialog::PrintCollateCopies);
  dialogo.setOption(QAbstractPrintDialog::PrintToFile);
  dialogo.setMinMax(1, pageCount());
  if (dialogo.exec() == QDialog::Accepted) printOn(printer());
}

// The changes stay in the kept printer and apply to the next print.
void PreviewWindow::chooseSetup() {
  if (!printingAllowed_) return;
  QPageSetupDialog dialogo(&printer(), this);
  dialogo.exec();
}

// The dialog opens on "Relatorio.pdf" in the remembered folder, and filtro receives the type the
// person picked. Cancelling gives an empty path and nothing happens. The folder is remembered
// before the save, even if the save then fails.
void PreviewWindow::chooseSave() {
  QString filtro = kFiltroPdf;
  QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"),
                                                 QDir(platform::saveFolder()).filePath(QStringLiteral("Relatorio.pdf")),
                                                 kFiltroPdf + QStringLiteral(";;") + kFiltroTxt, &filtro);
  if (caminho.isEmpty()) return;
  platform::rememberSaveFolder(caminho);
  // A name typed with either suffix is taken as it is; otherwise the chosen type's is added.
  const QString digitado = QFileInfo(caminho).suffix().toLower();
  // "dados" with the TXT type becomes "dados.txt", "dados.PDF" is kept as it is, and "dados.csv"
  // with the PDF type becomes "dados.csv.pdf".
  if (digitado != u"pdf" && digitado != u"txt") {
    caminho += filtro == kFiltroTxt ? QStringLiteral(".txt") : QStringLiteral(".pdf");
  }
  saveAs(caminho);
}

}  // namespace paveno::reports
