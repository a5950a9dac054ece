// The structure-fault table Te8stru: one to three rows describing the first structural fault
// the analyser met in a declaration file, printed by the structure-error report.
#pragma once

#include "store/columnname.h"
#include "store/tabledef.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace paveno::analysis {

// Its columns, each spelt once: the definition and every reader name them here.
namespace te8stru {
PAVENO_COLUMN(AnBase)
PAVENO_COLUMN(CoMsg)
PAVENO_COLUMN(Sequencia)
PAVENO_COLUMN(InscricaoPrefixo)
PAVENO_COLUMN(TipoCampo)
PAVENO_COLUMN(PosicaoInicial)
PAVENO_COLUMN(Conteudo)
}  // namespace te8stru

// Fault codes; each is also a message code of the catalogue.
enum class Falha {
  FimDeLinha = 1900,                  // line end differs from the first record's
  CaractereInvalido = 1901,           // non-printable character in a checked range
  SequenciaFora = 1902,               // Sequencial differs from the record count
  DadosAposTrailer = 1903,            // data after the trailer
  RegistroIncompleto = 1904,          // last record shorter than a line
  SemTrailer = 1905,                  // file does not end with a trailer
  ResponsavelForaDeLugar = 1906,      // type 0 record out of place
  PrimeiroNaoResponsavel = 1907,      // the first record is not type 0
  PrimeiroEstabelecimento = 1908,     // first establishment differs from the header's
  EstabelecimentoSemVinculos = 1909,  // establishment that declares links has none
  EstabelecimentoRepetido = 1910,
  AnoBase = 1911,   // base year wrong or not numeric
  TipoVetu = 1912,  // Tipo de VETU not "0" or "1"
  VinculoSemEstabelecimento = 1913,
  VinculoDeclaracaoNegativa = 1914,  // link of an establishment that declares none
  VinculoOutroEstabelecimento = 1915,
  VinculoOutroQueAnterior = 1916,
  TrailerAposCabecalho = 1917,
  TrailerOutroEstabelecimento = 1918,
  TotalTipoUm = 1919,
  TotalTipoDois = 1920,
  TipoDesconhecido = 1921,
  ChaveNaoNumerica = 1922,
  QuebraDeLinha = 1923,
  ArquivoCurto = 1924,
};

// One row of Te8stru, every field text as stored.
struct LinhaFalha {
  QString AnBase;
  QString CoMsg;
  QString Sequencia;
  QString InscricaoPrefixo;
  QString TipoCampo;
  QString PosicaoInicial;
  QString Conteudo;

  bool operator==(const LinhaFalha&) const = default;
};

// TipoCampo values: what Conteudo shows.
namespace tipo_campo {
inline const QString kSequencial = QStringLiteral("0");
inline const QString kTipoRegistro = QStringLiteral("1");
inline const QString kTipoVetu = QStringLiteral("2");
inline const QString kTotalDeclarado = QStringLiteral("3");
inline const QString kCaracteres = QStringLiteral("5");
inline const QString kEstabelecimentosContados = QStringLiteral("6");
inline const QString kVinculosContados = QStringLiteral("7");
inline const QString kInscricao = QStringLiteral("8");
inline const QString kTamanhoLinha = QStringLiteral("9");
inline const QString kBytesRestantes = QStringLiteral("A");
}  // namespace tipo_campo

const store::TableDef& te8Stru();

// Drops Te8stru (the start of every analysis); nothing happens when it is absent.
void apagarTabelaFalhas(const QSqlDatabase& db);
// Recreates Te8stru empty and appends the rows, in one transaction.
void gravarFalhas(const QSqlDatabase& db, const QList<LinhaFalha>& linhas);
// The rows in stored order; an empty list when the table is absent.
QList<LinhaFalha> lerFalhas(const QSqlDatabase& db);

}  // namespace paveno::analysis
