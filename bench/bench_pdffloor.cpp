// The floor the report's PDF is measured against: a report's text form (pages separated by form
// feeds, as `paveno-cli report --txt` writes it) drawn line by line onto A4 pages with QPdfWriter
// and QPainter::drawText, in the report's font, size and margins. Nothing the report does besides
// putting its lines on the page is here, so the report's PDF should take no longer than this.
//
//   bench_pdffloor RELATORIO.txt SAIDA.pdf
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    QTextStream(stderr) << "uso: bench_pdffloor RELATORIO.txt SAIDA.pdf\n";
    return 2;
  }
  QFile entrada(args[1]);
  if (!entrada.open(QIODevice::ReadOnly)) return 1;
  const QStringList paginas = QString::fromUtf8(entrada.readAll()).split(QLatin1Char('\f'));

  QPdfWriter writer(args[2]);
  writer.setResolution(300);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) return 1;
  QFont fonte(QStringLiteral("DejaVu Sans Mono"));
  fonte.setStyleHint(QFont::Monospace);
  fonte.setFixedPitch(true);
  fonte.setPointSize(8);
  bool primeira = true;
  for (const QString& pagina : paginas) {
    if (!primeira && !writer.newPage()) return 1;
    primeira = false;
    painter.setFont(fonte);
    const QFontMetricsF metricas(painter.font(), &writer);
    double y = metricas.ascent();
    for (QStringView linha : QStringView(pagina).split(QLatin1Char('\n'))) {
      painter.drawText(QPointF(0, y), linha.toString());
      y += metricas.lineSpacing();
    }
  }
  return painter.end() ? 0 : 1;
}
