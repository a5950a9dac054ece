/*
 * Builds the recording and verification wizards' establishment lists from BD8Emp and reads a
 * chosen line back into its key, so the line layout and its parsing must stay in step. It also
 * offers the drives, and checks the generation date and the rectification CREA by returning
 * message codes, where "0000" means accepted. It maps consistency flags to a verdict.
 * recordingRequest turns the wizard's choices into the writer's request, and the remaining
 * functions only compose message texts.
 */
#include "declfile/recordingrules.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "consistency/engine.h"
#include "store/database.h"
#include "validation/responsible.h"

#include <QDate>

namespace paveno::declfile {

std::vector<ListedForRecording> establishmentsForRecording(const QSqlDatabase& db, const QString& anBase) {
  // Sorted by inscription then prefix, so each list follows the establishment key order; the order
  // of the selected columns fixes the indexes read below.
  QSqlQuery q = store::run(db,
                           QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                          "InInscrEstabelecimento, NoRazaoEstabelecimento, NuVinculosEstabelecimento, "
                                          "InVetuNegEstabelecimento from BD8Emp where AnBase = ? "
                                          "order by CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento"),
                           {anBase});
  std::vector<ListedForRecording> rows;
  while (q.next()) {
    ListedForRecording e;
    e.key = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    e.tipo = q.value(3).toString();
    e.razao = q.value(4).toString();
    e.vinculos = q.value(5).toString();
    // Only the exact text "0" counts; an empty or any other value means the establishment does not
    // declare links.
    e.declaresLinks = q.value(6).toString() == u"0";
    rows.push_back(std::move(e));
  }
  return rows;
}

namespace {

QString inscriptionColumn(const ListedForRecording& e) {
  // Padding to 18 puts the prefix at index 20, after the two blanks, which keyOfLine reads back.
  return app::brancosDireita(app::inscriptionForDisplay(e.key.inscricao, e.tipo), 18);
}

}  // namespace

QString recordingLine(const ListedForRecording& e) {
  return inscriptionColumn(e) + QStringLiteral("  ") + e.key.prefixo + QStringLiteral("  ") +
         app::brancosDireita(e.razao, 30) + QStringLiteral("  ") + e.vinculos;
}

QString verificationLine(const ListedForRecording& e) {
  return inscriptionColumn(e) + QStringLiteral("  ") + e.key.prefixo + QStringLiteral("  ") + e.razao;
}

store::EstablishmentKey keyOfLine(const QString& line, const QString& anBase) {
  QString digits;
  // The punctuation of the formatted inscription is dropped: "12.345.678/0001-90" yields
  // "12345678000190", already 14 digits.
  for (const QChar c : line.left(18)) {
    if (c.isDigit()) digits += c;
  }
  return {anBase, app::zerosEsquerda(digits, 14), line.mid(20, 2)};
}

QList<QChar> drivesOffered(int removableVolumes) {
  QList<QChar> drives;
  if (removableVolumes >= 1) drives << QLatin1Char('A');
  if (removableVolumes >= 2) drives << QLatin1Char('B');
  // C is offered even with no removable volume.
  drives << QLatin1Char('C');
  return drives;
}

QString driveLabel(QChar letter) { return QStringLiteral("Drive ") + letter + QLatin1Char(':'); }

QString criticaDataGeracao(const QString& ddmmyyyy, int anoBase) {
  const QString t = ddmmyyyy.trimmed();
  const QDate d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
  // Example with base year 2008: "15012009" gives "0000", "31122008" gives "0420" and "01012010"
  // gives "0423"; a trimmed text that is not 8 digits gives "0421".
  if (t.size() != 8 || !app::soDigitos(t) || !d.isValid()) return QStringLiteral("0421");
  if (d < QDate(anoBase + 1, 1, 1)) return QStringLiteral("0420");
  if (d > QDate(anoBase + 1, 12, 31)) return QStringLiteral("0423");
  return QStringLiteral("0000");
}

QString criticaCreaRetificacao(const QString& crea) {
  // The first check's failure code wins; the receipt-number check runs only after it passes.
  const QString code = validation::CriticaReciboRetificacao(crea, u"1");
  if (code != u"0000") return code;
  return validation::CriticaReciboAnterior(crea);
}

Veredito vereditoDe(int resultado) {
  // Flags are tested from most to least serious, so errors plus warnings gives Erros.
  if (resultado & consistency::kInterrompida) return Veredito::Interrompido;
  if (resultado & consistency::kErros) return Veredito::Erros;
  if (resultado & consistency::kAvisos) return Veredito::Avisos;
  return Veredito::Correto;
}

RecordingRequest recordingRequest(bool rectification, const std::vector<ListedForRecording>& listed,
                                  const QList<bool>& chosen, const QString& generationDate, const QString& crea,
                                  const QString& timeStamp) {
  RecordingRequest r;
  r.generationDate = generationDate;
  r.timeStamp = timeStamp;
  if (rectification) {
    // Rectification ignores listed and chosen and leaves the establishment list empty.
    r.fromStaging = true;
    r.rectification = true;
    r.crea = crea;
    return r;
  }
  QList<EstablishmentItem> items;
  for (size_t i = 0; i < listed.size(); ++i) {
    // Every listed establishment becomes an item; one whose index lies beyond chosen counts as not
    // chosen.
    items.append({listed[i].item(), qsizetype(i) < chosen.size() && chosen[qsizetype(i)]});
  }
  r.establishments = items;
  return r;
}

QString interruptedText(int anoBase) {
  return QStringLiteral("A gravação do arquivo \"VETU") + QString::number(anoBase) +
         QStringLiteral("\" interrompida pelo usuário!");
}

QString failedText(int anoBase) {
  return QStringLiteral("Ocorreu um erro durante a gravação do arquivo de declaração VETU") + QString::number(anoBase) +
         QLatin1Char('.');
}

QString moreThanOneFileText(int files) {
  return QStringLiteral("Foram gerados ") + QString::number(files) +
         QStringLiteral(" arquivos. Utilize a função \"Transmitir Declaração\" do menu principal.");
}

QString summaryFileName(const QString& lastName) {
  return QStringLiteral("Resumo_") + lastName + QStringLiteral(".pdf");
}

QString summaryOverwriteQuestion(const QString& lastName) {
  return QStringLiteral("Já existe um arquivo de nome \"") + summaryFileName(lastName) +
         QStringLiteral("\" no caminho especificado.\rAutoriza gravar sobre?");
}

// With "2008.02.04", left(4) is "2008" and mid(4,3) is ".02", giving "2008,V.02".
QString labelVersion(const QString& versao) { return versao.left(4) + QStringLiteral(",V") + versao.mid(4, 3); }

}  // namespace paveno::declfile
