// The import of chosen staging establishments into the declaration tables. Every value reaches
// SQL as a bound parameter: the keys come from a file produced elsewhere.
#include "import/importacao.h"

#include "analysis/stagingload.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/establishments.h"
#include "store/fields.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "store/statement.h"
#include "validation/identifiers.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace paveno::importacao {

namespace {

const QString kZeros14 = QStringLiteral("00000000000000");
const QString kSemPrefixoNovo = QStringLiteral("$$");

// The first and last rowid of the staging links a condition picks, and how many there are.
struct FaixaDeRowids {
  qint64 primeiro = 0;
  qint64 ultimo = 0;
  qint64 total = 0;
};
FaixaDeRowids faixaDeRowids(const QSqlDatabase& db, const QString& condicao, const QVariantList& valores) {
  QSqlQuery q =
      store::run(db, QStringLiteral("select min(rowid), max(rowid), count(*) from Te8Vinc where ") + condicao, valores);
  q.next();
  return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

bool linkAtivo(const QString& causa) { return causa == u"00" || causa == u"71" || causa == u"78"; }

QString zeros14(const QString& s) { return s.trimmed().rightJustified(14, QLatin1Char('0')); }

QString vazioSeZeros(const QString& s) { return s == kZeros14 ? QString() : s; }

// The code that refuses an establishment for its identity (inscription, its type, prefix), or an
// empty text when it may be imported.
QString codigoDeRecusa(const QString& inscricao, const QString& tipo, const QString& prefixo) {
  const QString critica = validation::CriticaInscricao(inscricao);
  if (critica != u"0050" && critica != u"0051" && critica != u"0052") return critica;
  for (const QString& c : {validation::CriticaTipoInscricao(tipo), validation::CriticaInscricaoTipo(inscricao, tipo),
                           validation::CriticaPrefixo(prefixo)}) {
    if (c != u"0000") return c;
  }
  return QString();
}

// Characters of the generated prefixes: 0-9 then A-Z.
int posicao(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'A' && c <= u'Z') return 10 + c.unicode() - u'A';
  return -1;
}
QChar caractere(int p) { return p < 10 ? QChar(u'0' + p) : QChar(u'A' + p - 10); }

// The te8imp row of one chosen establishment while it is imported.
struct LinhaImp {
  QString inscricao;
  QString prefixo;         // the prefix it gets: the file's, or a generated one
  QString prefixoArquivo;  // the file's, to read its links
  QString vinculado;
  QString tipo;
  QString vinculos;
  qint64 desligados = 0;
  qint64 duplicados = 0;
  qint64 importados = 0;
  QString coImp;
};

class Importer {
 public:
  Importer(const QSqlDatabase& db, app::Interaction& ui, const PedidoImportacao& p)
      : db_(db), ui_(ui), p_(p), holds_(db) {}

  ResultadoImportacao run();

 private:
  std::optional<store::Record> stagedEstablishment(const QString& ano, const LinhaImp& l) const;
  bool alreadyDeclared(LinhaImp& l, QString& prefixoUsado);
  void importEstablishment(LinhaImp& l);
  void copyEstablishment(const store::Record& origem, const QString& prefixo, bool substituir);
  // Imports the staging links of the establishment under `prefixo`; true when one was copied.
  // soAtivos leaves ended links out (counted); codigosNegativo marks each link's case in Coimp.
  bool importLinks(LinhaImp& l, const QString& prefixo, bool soAtivos, bool codigosNegativo);
  void recount(const store::EstablishmentKey& key);
  QString linkCopySql(const QString& onde) const;
  // The establishment's links in bulk, when none of them can be a duplicate; false when the
  // per-link road must be taken.
  bool importLinksInBulk(LinhaImp& l, const QString& prefixo, bool soAtivos, bool codigosNegativo, bool& algum);
  bool advance(qint64 passos = 1);

  QSqlDatabase db_;
  app::Interaction& ui_;
  const PedidoImportacao& p_;
  store::EstablishmentHolds holds_;  // every establishment the import touched, to its end
  // The slices' copy and deletion, prepared once for the run: a file of many establishments
  // would otherwise compile the hundred-column copy again for each one.
  store::Statement& preparado(const QString& sql);
  std::map<QString, std::unique_ptr<store::Statement>> preparados_;
  qint64 diretos_ = 0;  // establishments whose links the load had put into the declaration
  bool porVinculo_ = false;
  qint64 passo_ = 0;
  qint64 total_ = 0;
  bool parar_ = false;
};

std::optional<store::Record> Importer::stagedEstablishment(const QString& ano, const LinhaImp& l) const {
  const store::TableDef& t = store::te8Emp();
  QSqlQuery q = store::run(db_,
                           store::selectAllSql(t) + QStringLiteral(" where ") + store::establishmentKeyCondition() +
                               QStringLiteral(" order by rowid limit 1"),
                           {ano, l.inscricao, l.prefixo});
  if (!q.next()) return std::nullopt;
  return store::recordFromQuery(t, q);
}

store::Statement& Importer::preparado(const QString& sql) {
  std::unique_ptr<store::Statement>& st = preparados_[sql];
  if (!st) st = std::make_unique<store::Statement>(db_, sql);
  return *st;
}

bool Importer::advance(qint64 passos) {
  passo_ += passos;
  ui_.progress(passo_, total_);
  if (app::interruptionRequested(ui_, p_.cancelar)) parar_ = true;
  return !parar_;
}

// Looks the establishment up in the declaration. Another linked CEI under the same key means
// another establishment: it gets the first free generated prefix.
bool Importer::alreadyDeclared(LinhaImp& l, QString& prefixoUsado) {
  prefixoUsado = l.prefixo;
  // Held until the import ends, so that no seat keys into it meanwhile; one that another seat
  // holds stops the whole import (store::EstablishmentInUse), which then changes nothing.
  holds_.take({p_.anoBase, l.inscricao, l.prefixo});
  const auto atual = store::findEstablishment(db_, {p_.anoBase, l.inscricao, l.prefixo});
  if (!atual) return false;
  if (zeros14(atual->value(store::emp::CoCgcVinculado)) == zeros14(l.vinculado)) return true;
  QString candidato = QStringLiteral("G0");
  for (int tentativas = 0; tentativas < 36 * 36; ++tentativas) {
    if (!store::findEstablishment(db_, {p_.anoBase, l.inscricao, candidato})) {
      prefixoUsado = candidato;
      l.prefixo = candidato;
      l.coImp = kNovoPrefixo;
      return false;
    }
    candidato = proximoPrefixo(candidato);
  }
  // Every generated prefix is taken: the establishment cannot get a key of its own.
  prefixoUsado.clear();
  l.coImp = kNovoPrefixo;
  return false;
}

void Importer::copyEstablishment(const store::Record& origem, const QString& prefixo, bool substituir) {
  using namespace store::emp;
  store::Record r(store::bd8Emp(), origem.values());
  r.set(AnBase, p_.anoBase);
  r.set(NuPrefixoEstabelecimento, prefixo);
  r.set(NuSequencialRegistro, QString());
  r.set(CoCnae, QString());
  for (const FieldId f :
       {CoCNPJCentralizada, CoCNPJSindical, CoCNPJAssociativa, CoCNPJAssistencial, CoCNPJConfederativa}) {
    r.set(f, vazioSeZeros(r.value(f)));
  }
  if (p_.anoAnterior) r.set(InSindicalizada, QString());
  // Last year's activity code may not be this year's: the person is told to review it.
  r.setFlag(InAvisoCnae, p_.anoAnterior);
  if (substituir) {
    store::updateRecord(db_, r);
  } else {
    store::insertRecord(db_, r);
  }
}

// The establishment's link counts follow what BD8Vinc now holds: the file's own count includes
// links that were not carried over, and the declared row's count predates the import.
void Importer::recount(const store::EstablishmentKey& key) {
  if (!store::findEstablishment(db_, key)) return;
  store::recountLinks(db_, key);
}

bool Importer::importLinksInBulk(LinhaImp& l, const QString& prefixo, bool soAtivos, bool codigosNegativo,
                                 bool& algum) {
  const QString anoLeitura = p_.antecipacao ? p_.anoBase : p_.anoArquivo;
  const QString ativos = QStringLiteral(" and coalesce(CoCausaDesligamento, '') in ('00', '71', '78')");
  const QString& doEstabelecimento = store::establishmentKeyCondition();
  const QVariantList chave{anoLeitura, l.inscricao, l.prefixoArquivo};
  // A link already declared under the establishment, or two links of the file with one key,
  // need the per-link road, which counts each duplicate.
  if (store::run(db_,
                 QStringLiteral("select 1 from BD8Vinc where ") + store::establishmentKeyCondition() +
                     QStringLiteral(" limit 1"),
                 {p_.anoBase, l.inscricao, prefixo})
          .next()) {
    return false;
  }
  if (store::run(db_,
                 QStringLiteral("select 1 from Te8Vinc where ") + doEstabelecimento + (soAtivos ? ativos : QString()) +
                     QStringLiteral(" group by CoPisPasepEmpregado, DaAdmissaoEmpregado, case when "
                                    "CoPisPasepEmpregado = '00000000000' then NoEmpregado end having count(*) > 1 "
                                    "limit 1"),
                 chave)
          .next()) {
    return false;
  }
  const auto [primeiro, ultimo, total] = faixaDeRowids(db_, doEstabelecimento, chave);
  if (total == 0) return true;
  if (soAtivos) {
    QSqlQuery q = store::run(db_,
                             QStringLiteral("select count(*) from Te8Vinc where ") + doEstabelecimento +
                                 QStringLiteral(" and coalesce(CoCausaDesligamento, '') not in ('00', '71', '78')"),
                             chave);
    l.desligados += q.next() ? q.value(0).toLongLong() : 0;
  }
  if (codigosNegativo) {
    // The code of the establishment is that of its last link.
    QSqlQuery q = store::run(db_, QStringLiteral("select CoCausaDesligamento from Te8Vinc where rowid = ?"), {ultimo});
    l.coImp = q.next() && linkAtivo(q.value(0).toString()) ? kSubstituiuNegativo : kDesligadoEmNegativo;
  }
  // The file's links of an establishment follow its record, so they are loaded as one run of
  // rows: when the run holds nothing else, a slice is read by rowid alone, straight off the
  // table, instead of through the key index for every slice (a large establishment would be
  // scanned once per slice, its rows fetched in key order).
  const bool soDele = total == ultimo - primeiro + 1;
  const QString faixaSql = soDele
                               ? QStringLiteral("rowid between ?3 and ?4")
                               : store::establishmentKeyCondition(3) + QStringLiteral(" and rowid between ?6 and ?7");
  const int de1 = soDele ? 3 : 6;
  // In slices, so that the progress moves and Cancel is heard on a large establishment. Each
  // slice leaves the staging table once copied: nothing reads it again, and the declaration's
  // new rows take the pages it frees instead of growing the file by a second copy of the links.
  constexpr qint64 kFatia = 5000;
  store::Statement& copia = preparado(linkCopySql(faixaSql + (soAtivos ? ativos : QString())));
  store::Statement& apaga =
      preparado(QStringLiteral("delete from Te8Vinc where ") +
                (soDele ? QStringLiteral("rowid between ?1 and ?2")
                        : store::establishmentKeyCondition(3) + QStringLiteral(" and rowid between ?1 and ?2")));
  copia.bind(1, p_.anoBase);
  copia.bind(2, prefixo);
  if (!soDele) {
    copia.bind(3, anoLeitura);
    copia.bind(4, l.inscricao);
    copia.bind(5, l.prefixoArquivo);
    apaga.bind(3, anoLeitura);
    apaga.bind(4, l.inscricao);
    apaga.bind(5, l.prefixoArquivo);
  }
  for (qint64 de = primeiro; de <= ultimo; de += kFatia) {
    const qint64 ate = std::min(ultimo, de + kFatia - 1);
    copia.bindInt(de1, de);
    copia.bindInt(de1 + 1, ate);
    copia.execute();
    const qint64 copiados = copia.changes();
    l.importados += copiados;
    if (copiados > 0) algum = true;
    apaga.bindInt(1, de);
    apaga.bindInt(2, ate);
    apaga.execute();
    if (porVinculo_ && !advance(std::min(total, ate - de + 1))) return true;
  }
  return true;
}

bool Importer::importLinks(LinhaImp& l, const QString& prefixo, bool soAtivos, bool codigosNegativo) {
  if (const CargaDireta::Contagem* c = p_.direta ? p_.direta->contagem(l.inscricao, l.prefixoArquivo) : nullptr) {
    // Taken only for links the copy would take unchanged: anything else here would be a slip
    // between the two, and the transaction must not keep it.
    if (prefixo != l.prefixoArquivo || soAtivos || codigosNegativo || p_.antecipacao) {
      throw std::logic_error("links loaded into the declaration for an establishment that changes them");
    }
    ++diretos_;
    l.importados += c->importados;
    l.duplicados += c->duplicados;
    if (porVinculo_) advance(c->importados + c->duplicados);
    return c->importados > 0;
  }
  bool algum = false;
  if (importLinksInBulk(l, prefixo, soAtivos, codigosNegativo, algum)) return algum;
  const QString anoLeitura = p_.antecipacao ? p_.anoBase : p_.anoArquivo;
  // Links already declared, or repeated in the file, go in slices too: in each slice SQLite
  // copies the first link of every key that the declaration does not hold yet, in the file's
  // order, and the others are counted as duplicated. Each slice's copies are in the declaration
  // before the next slice is looked at, so a link repeated across slices is found there. A key is
  // the PIS and the admission, and the name too when the PIS is eleven zeros; a value the file
  // left out reads as empty, as the declaration holds it.
  const auto [primeiro, ultimo, total] =
      faixaDeRowids(db_, store::establishmentKeyCondition(), {anoLeitura, l.inscricao, l.prefixoArquivo});
  if (total == 0) return false;
  if (codigosNegativo) {
    // The code of the establishment is that of its last link.
    QSqlQuery q = store::run(db_, QStringLiteral("select CoCausaDesligamento from Te8Vinc where rowid = ?"), {ultimo});
    l.coImp = q.next() && (!soAtivos || linkAtivo(q.value(0).toString())) ? kSubstituiuNegativo : kDesligadoEmNegativo;
  }
  // As in the bulk road, a slice is read by rowid alone when the run of rows holds only this
  // establishment's links. Every statement numbers its parameters from 1 without a gap.
  const bool soDele = total == ultimo - primeiro + 1;
  const auto daFaixa = [soDele](const QString& t, int de, int ano, int inscricao, int prefixoArquivo) -> QString {
    const QString faixaRowid = t + QStringLiteral("rowid between ?%1 and ?%2").arg(de).arg(de + 1);
    if (soDele) return faixaRowid;
    return t + QStringLiteral("AnBase = ?%1 and ").arg(ano) + t +
           QStringLiteral("CoCgcCeiEstabelecimento = ?%1 and ").arg(inscricao) + t +
           QStringLiteral("NuPrefixoEstabelecimento = ?%1 and ").arg(prefixoArquivo) + faixaRowid;
  };
  const QString semPis = QStringLiteral("coalesce(t.CoPisPasepEmpregado, '') = '00000000000'");
  // conta and apaga: ?1 and ?2 the slice, then the establishment's key in the staging table.
  const QString onde = daFaixa(QString(), 1, 3, 4, 5);
  store::Statement& conta =
      preparado(QStringLiteral("select count(*), sum(case when coalesce(CoCausaDesligamento, '') in "
                               "('00', '71', '78') then 1 else 0 end) from Te8Vinc where ") +
                onde);
  store::Statement& apaga = preparado(QStringLiteral("delete from Te8Vinc where ") + onde);
  // copia: ?1 the base year, ?2 the prefix used, ?3 the inscription, ?4 and ?5 the slice, ?6 the
  // year read, ?7 the file's prefix.
  store::Statement& copia = preparado(linkCopySql(
      QStringLiteral("rowid in (select min(t.rowid) from Te8Vinc t where ") +
      daFaixa(QStringLiteral("t."), 4, 6, 3, 7) +
      (soAtivos ? QStringLiteral(" and coalesce(t.CoCausaDesligamento, '') in ('00', '71', '78')") : QString()) +
      QStringLiteral(" and not exists (select 1 from BD8Vinc b where b.AnBase = ?1 and b.CoCgcCeiEstabelecimento = ?3 "
                     "and b.NuPrefixoEstabelecimento = ?2 and b.CoPisPasepEmpregado = "
                     "coalesce(t.CoPisPasepEmpregado, '') and b.DaAdmissaoEmpregado = "
                     "coalesce(t.DaAdmissaoEmpregado, '') and (not ") +
      semPis +
      QStringLiteral(" or b.NoEmpregado = coalesce(t.NoEmpregado, ''))) group by coalesce(t.CoPisPasepEmpregado, ''), "
                     "coalesce(t.DaAdmissaoEmpregado, ''), case when ") +
      semPis + QStringLiteral(" then coalesce(t.NoEmpregado, '') end) order by rowid")));
  copia.bind(1, p_.anoBase);
  copia.bind(2, prefixo);
  copia.bind(3, l.inscricao);
  if (!soDele) {
    copia.bind(6, anoLeitura);
    copia.bind(7, l.prefixoArquivo);
    for (store::Statement* st : {&conta, &apaga}) {
      st->bind(3, anoLeitura);
      st->bind(4, l.inscricao);
      st->bind(5, l.prefixoArquivo);
    }
  }
  constexpr qint64 kFatia = 5000;
  for (qint64 de = primeiro; de <= ultimo; de += kFatia) {
    const qint64 ate = std::min(ultimo, de + kFatia - 1);
    for (store::Statement* st : {&conta, &apaga}) {
      st->bindInt(1, de);
      st->bindInt(2, ate);
    }
    copia.bindInt(4, de);
    copia.bindInt(5, ate);
    qint64 daqui = 0;
    qint64 ativos = 0;
    if (conta.step()) {
      daqui = conta.text(0).toLongLong();
      ativos = conta.text(1).toLongLong();
      conta.reset();
    }
    copia.execute();
    const qint64 copiados = copia.changes();
    if (soAtivos) l.desligados += daqui - ativos;
    l.duplicados += (soAtivos ? ativos : daqui) - copiados;
    l.importados += copiados;
    if (copiados > 0) algum = true;
    apaga.execute();
    if (porVinculo_ && !advance(daqui)) return algum;
  }
  return algum;
}

// The copy of staging links into BD8Vinc: ?1 the base year, ?2 the prefix used, then the
// parameters of `onde`. Union CNPJs of fourteen zeros become empty; a previous-year link starts the
// year without hours, union membership or deficiency code. No column is left NULL.
QString Importer::linkCopySql(const QString& onde) const {
  using namespace store::vinc;
  const store::TableDef& t = store::bd8Vinc();
  QStringList campos;
  QStringList valores;
  const auto zerosVazio = [](const QString& c) {
    return QStringLiteral("case when %1 = '00000000000000' then '' else coalesce(%1, '') end").arg(c);
  };
  for (int i = 0; i < int(t.fields.size()); ++i) {
    const QString nome = QLatin1String(t.fields[size_t(i)].name);
    const QString c = store::quoted(nome);
    campos << c;
    QString valor = QStringLiteral("coalesce(%1, '')").arg(c);
    if (i == AnBase.index) {
      valor = QStringLiteral("?1");
    } else if (i == NuPrefixoEstabelecimento.index) {
      valor = QStringLiteral("?2");
    } else if (i == CoCNPJSindical.index || i == CoCNPJPrimAssociativa.index || i == CoCNPJSegAssociativa.index ||
               i == CoCNPJAssistencial.index || i == CoCNPJConfederativa.index) {
      valor = zerosVazio(c);
    } else if (p_.anoAnterior) {
      if (std::any_of(std::begin(kMonthlyHours), std::end(kMonthlyHours), [i](FieldId f) { return f.index == i; })) {
        valor = QStringLiteral("'000'");
      } else if (i == InSindicalizadoVinculo.index || i == CoDeficienteFisico.index) {
        valor = QStringLiteral("''");
      } else if (i == QtDiasAfas.index) {
        valor = QStringLiteral("case when trim(coalesce(%1, '')) = '' then '000' else %1 end").arg(c);
      }
    }
    valores << valor;
  }
  return QStringLiteral("insert into BD8Vinc (") + campos.join(QLatin1Char(',')) + QStringLiteral(") select ") +
         valores.join(QLatin1Char(',')) + QStringLiteral(" from Te8Vinc where ") + onde;
}

void Importer::importEstablishment(LinhaImp& l) {
  const QString anoLeitura = p_.antecipacao ? p_.anoBase : p_.anoArquivo;
  const auto temp = stagedEstablishment(anoLeitura, l);
  if (!temp) return;
  QString prefixo;
  const bool jaDeclarado = alreadyDeclared(l, prefixo);
  if (prefixo.isEmpty()) return;
  const bool tempNegativo = temp->value(store::emp::InVetuNegEstabelecimento) == u"1";
  const store::EstablishmentKey chave{p_.anoBase, l.inscricao, prefixo};
  bool declaradoNegativo = false;
  if (jaDeclarado) {
    declaradoNegativo = store::findEstablishment(db_, chave)->value(store::emp::InVetuNegEstabelecimento) == u"1";
  }
  if (jaDeclarado && tempNegativo) {
    l.coImp = kJaDeclaradoNegativo;
    return;
  }
  bool algum = false;
  if (p_.anoAnterior) {
    if (!jaDeclarado) {
      if (tempNegativo) copyEstablishment(*temp, prefixo, false);
      algum = importLinks(l, prefixo, true, false);
      if (algum && !parar_ && !tempNegativo) copyEstablishment(*temp, prefixo, false);
    } else if (declaradoNegativo) {
      algum = importLinks(l, prefixo, true, true);
      if (algum && !parar_) copyEstablishment(*temp, prefixo, true);
    } else {
      algum = importLinks(l, prefixo, true, false);
    }
  } else {
    if (!jaDeclarado) {
      copyEstablishment(*temp, prefixo, false);
    } else if (declaradoNegativo) {
      copyEstablishment(*temp, prefixo, true);
      l.coImp = kSubstituiuNegativo;
    }
    algum = importLinks(l, prefixo, false, false);
  }
  if (algum) recount(chave);
}

ResultadoImportacao Importer::run() {
  ResultadoImportacao r;
  store::Transaction tx(db_);
  store::recreateTable(db_, store::te8Imp());
  const QString anoLeitura = p_.antecipacao ? p_.anoBase : p_.anoArquivo;

  std::vector<LinhaImp> linhas;
  for (const Escolha& e : p_.escolhidos) {
    LinhaImp l;
    l.inscricao = e.inscricao;
    l.prefixo = e.prefixo;
    l.prefixoArquivo = e.prefixo;
    const auto temp = stagedEstablishment(anoLeitura, l);
    if (!temp) continue;
    l.vinculado = temp->value(store::emp::CoCgcVinculado);
    l.tipo = temp->value(store::emp::InInscrEstabelecimento);
    l.vinculos = temp->value(store::emp::NuVinculosEstabelecimento);
    linhas.push_back(l);
  }

  // Progress per link only when links are many for the establishments chosen.
  QSqlQuery conta = store::run(db_, QStringLiteral("select count(*) from Te8Vinc"));
  const qint64 vinculosTemp =
      (conta.next() ? conta.value(0).toLongLong() : 0) + (p_.direta ? p_.direta->vinculos() : 0);
  conta = QSqlQuery();
  porVinculo_ = vinculosTemp > 10 * qint64(linhas.size());
  total_ = porVinculo_ ? vinculosTemp : qint64(linhas.size());

  QStringList codigos;
  store::Statement grava(db_, store::insertSql(store::te8Imp()));
  for (LinhaImp& l : linhas) {
    if (l.inscricao.size() == 12) l.inscricao.prepend(QStringLiteral("00"));
    l.coImp = codigoDeRecusa(l.inscricao, l.tipo, l.prefixo);
    if (l.coImp.isEmpty()) importEstablishment(l);
    if (parar_ || (!porVinculo_ && !advance())) {
      r.interrompida = true;
      return r;  // the transaction rolls back: nothing of this run stays
    }
    QString seq;
    if (!l.coImp.isEmpty()) {
      if (!codigos.contains(l.coImp)) codigos << l.coImp;
      seq = QString::number(codigos.indexOf(l.coImp) + 1);
    }
    grava.bindRow({p_.anoBase, l.inscricao, l.prefixo, l.vinculado, l.tipo, l.vinculos, QString::number(l.desligados),
                   QString::number(l.duplicados), QString::number(l.importados), l.coImp, seq});
    grava.execute();
    ++r.estabelecimentos;
    r.importados += int(l.importados);
  }
  // Every establishment whose links the load took went through its import: one left over would
  // keep links the import did not mean to bring.
  if (p_.direta && diretos_ != p_.direta->estabelecimentos()) {
    throw std::logic_error("links loaded into the declaration for an establishment not imported");
  }
  preparados_.clear();  // before their tables are dropped
  // The file's rows have done their work: they go with the same commit that brings them into the
  // declaration, so an import never leaves the folder holding the file twice, and one that stops
  // half-way still has them for another choice. te8imp and the structure faults stay for the
  // reports.
  analysis::StagingLoad::dropTables(db_);
  const bool durable = tx.outermost();
  tx.commit();
  if (durable) store::reclaimFreePages(db_);
  return r;
}

}  // namespace

CargaDireta::CargaDireta(const QSqlDatabase& db, const QString& anoBase, Escolhido escolhido)
    : db_(db),
      anoBase_(anoBase),
      escolhido_(std::move(escolhido)),
      local_(store::engineOf(db) == store::Engine::Local) {}

CargaDireta::~CargaDireta() = default;

bool CargaDireta::divert(const QVariantList& estabelecimento) {
  using namespace store::emp;
  atual_ = nullptr;
  chaves_.clear();
  const QString inscricao = estabelecimento.value(CoCgcCeiEstabelecimento.index).toString();
  const QString prefixo = estabelecimento.value(NuPrefixoEstabelecimento.index).toString();
  // One the import leaves out brings no rows, and changes nothing for the others.
  if (estabelecimento.value(AnBase.index).toString() != anoBase_ || !escolhido_(inscricao, prefixo) ||
      !codigoDeRecusa(inscricao, estabelecimento.value(InInscrEstabelecimento.index).toString(), prefixo).isEmpty()) {
    return false;
  }
  const bool desvia = local_ && !fechada_ && inscricao.size() == 14 &&
                      !store::findEstablishment(db_, {anoBase_, inscricao, prefixo}) &&
                      !store::run(db_,
                                  QStringLiteral("select 1 from BD8Vinc where ") + store::establishmentKeyCondition() +
                                      QStringLiteral(" limit 1"),
                                  {anoBase_, inscricao, prefixo})
                           .next();
  if (!desvia) {
    // The links of this one reach the declaration only when the import copies them, after the
    // load: the later establishments wait for the copy too, so that the declaration gets every
    // establishment's links in the file's order, and one declared may take a generated prefix
    // that a later one brings from the file.
    fechada_ = true;
    return false;
  }
  if (!insere_) {
    insere_ = std::make_unique<store::BulkInsert>(db_, QLatin1StringView(store::bd8Vinc().name),
                                                  store::bd8Vinc().fieldNames());
  }
  // The analyser refuses an establishment the file repeats, so the key is new here.
  atual_ = &contagens_[inscricao + QLatin1Char('/') + prefixo];
  return true;
}

void CargaDireta::takeLink(const QVariantList& vinculo) {
  using namespace store::vinc;
  ++vinculos_;
  // The import's key of a link: the PIS and the admission, and the name too when the PIS is
  // eleven zeros.
  QString chave = vinculo.value(CoPisPasepEmpregado.index).toString() + QChar(u'\x1f') +
                  vinculo.value(DaAdmissaoEmpregado.index).toString();
  if (vinculo.value(CoPisPasepEmpregado.index).toString() == u"00000000000") {
    chave += QChar(u'\x1f') + vinculo.value(NoEmpregado.index).toString();
  }
  if (chaves_.contains(chave)) {
    ++atual_->duplicados;
    return;
  }
  chaves_.insert(chave);
  insere_->bindRow(vinculo);
  // As the copy writes them: union CNPJs of fourteen zeros are empty.
  for (const FieldId f :
       {CoCNPJSindical, CoCNPJPrimAssociativa, CoCNPJSegAssociativa, CoCNPJAssistencial, CoCNPJConfederativa}) {
    if (vinculo.value(f.index).toString() == kZeros14) insere_->bind(f.index + 1, QString());
  }
  insere_->add();
  ++atual_->importados;
}

const CargaDireta::Contagem* CargaDireta::contagem(const QString& inscricao, const QString& prefixo) const {
  const auto c = contagens_.constFind(inscricao + QLatin1Char('/') + prefixo);
  return c == contagens_.constEnd() ? nullptr : &*c;
}

QString textoModo(bool anoAnterior) {
  if (anoAnterior) return QStringLiteral("Anterior - Ano ") + QString::number(app::kAnoAnterior);
  return QStringLiteral("Atual - Ano ") + QString::number(app::kAnoBase);
}

QString anoDoModo(const QString& modo) {
  return modo.contains(QLatin1String("Anterior")) ? modo.mid(15, 4) : modo.mid(12, 4);
}

QString EntradaLista::texto() const {
  return app::brancosDireita(app::inscriptionForDisplay(inscricao, tipo), 18) + QStringLiteral("  ") +
         app::brancosDireita(prefixo, 2) + QStringLiteral("  ") + razao.leftJustified(30).left(32) +
         QStringLiteral("  ") + vinculos;
}

std::vector<EntradaLista> listarEstabelecimentos(const QSqlDatabase& db, const QString& ano) {
  std::vector<EntradaLista> r;
  QSqlQuery q = store::run(db,
                           QStringLiteral("select CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                          "NoRazaoEstabelecimento, InInscrEstabelecimento, NuVinculosEstabelecimento "
                                          "from Te8Emp where AnBase = ? order by rowid"),
                           {ano});
  while (q.next()) {
    r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 q.value(4).toString()});
  }
  return r;
}

bool prefixoImportavel(const QString& prefixo) { return prefixo.trimmed().size() >= 2; }

QString proximoPrefixo(const QString& prefixo) {
  int primeiro = posicao(prefixo.size() > 0 ? prefixo.at(0) : QChar());
  int segundo = posicao(prefixo.size() > 1 ? prefixo.at(1) : QChar());
  if (primeiro < 0) primeiro = 0;
  if (segundo < 0) segundo = 0;
  if (++segundo == 36) {
    segundo = 0;
    primeiro = (primeiro + 1) % 36;
  }
  return QString(caractere(primeiro)) + caractere(segundo);
}

ResultadoImportacao importar(const QSqlDatabase& db, app::Interaction& ui, const PedidoImportacao& pedido) {
  Importer imp(db, ui, pedido);
  return imp.run();
}

bool arquivoAntecipacao(const QSqlDatabase& db) {
  if (!store::tableExists(db, QLatin1String(store::te8Resp().name))) return false;
  const auto resp = store::firstRecord(db, store::te8Resp());
  return resp && resp->flag(store::resp::InAntecipacao);
}

QString textoAntecipacao() {
  return QStringLiteral("O arquivo é uma antecipação de ") + app::kAnoBaseTexto +
         QStringLiteral(". Não poderá ser importado.");
}

std::vector<QStringList> linhasImportacao(const QSqlDatabase& db) {
  std::vector<QStringList> r;
  const store::TableDef& t = store::te8Imp();
  if (!store::tableExists(db, QLatin1String(t.name))) return r;
  QSqlQuery q = store::run(db, store::selectAllSql(t) + QStringLiteral(" order by rowid"));
  while (q.next()) {
    QStringList linha;
    for (int i = 0; i < int(t.fields.size()); ++i) linha << q.value(i).toString();
    r.push_back(linha);
  }
  return r;
}

void limparTabelasDeTrabalho(const QSqlDatabase& db) {
  store::Transaction tx(db);
  for (const char* tabela : {"Te8Emp", "Te8Vinc", "Te8Resp", "te8imp", "te8errwa", "Te8stru"}) {
    store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1String(tabela)));
  }
  tx.commit();
}

}  // namespace paveno::importacao
