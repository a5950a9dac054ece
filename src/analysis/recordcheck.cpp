// The structure check, record by record, in the order the structure-error report explains
// them, and the rows the loader builds from each accepted record.
//
// Files come from any software, so nothing here trusts the bytes: every field is cut through
// the descriptor sets (which never read past the record), every count is bounded by the file,
// and the only memory kept across records is the previous record and a few counters.
#include "analysis/recordcheck.h"

#include "analysis/loadmap.h"
#include "base/cancel.h"
#include "base/sharedvalues.h"
#include "declfile/cp1252.h"
#include "store/fields.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QByteArray>

#include <cstring>
#include <vector>

namespace paveno::analysis {

using declfile::RecordType;
using declfile::TArquivo;

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kCtrlZ = 26;
constexpr qint64 kBloco = 256 * 1024;

bool digito(char c) { return c >= '0' && c <= '9'; }

bool soDigitos(QByteArrayView v) {
  for (char c : v) {
    if (!digito(c)) return false;
  }
  return true;
}

// 0-based index of the first byte that is not a digit, or -1.
qsizetype primeiroNaoDigito(QByteArrayView v) {
  for (qsizetype i = 0; i < v.size(); ++i) {
    if (!digito(v[i])) return i;
  }
  return -1;
}

bool todosExibiveis(QByteArrayView v) {
  for (char c : v) {
    if (!exibivel(c)) return false;
  }
  return true;
}

int valorDigitos(QByteArrayView v) {  // v is all digits and short
  int n = 0;
  for (char c : v) n = n * 10 + (c - '0');
  return n;
}

QString numeroComZeros(qint64 n, int largura) {
  // Never cut: a number wider than its field is shown whole rather than wrong.
  return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

QString texto(QByteArrayView v) { return declfile::fromCp1252(v); }

// Decodes the bytes into the text a row already holds, reusing its storage: a link row has
// about a hundred fields and a file may have a million links.
void atribuir(QVariant& valor, QByteArrayView bytes) {
  if (valor.typeId() != QMetaType::QString) valor = QString();
  QString& s = *static_cast<QString*>(valor.data());
  s.resize(bytes.size());
  QChar* p = s.data();
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *p++ = u < 0x80 ? QChar(char16_t(u)) : declfile::fromCp1252(QByteArrayView(&b, 1)).at(0);
  }
}

// Cuts a description to the width of the staging field it goes to.
QString cortado(const QString& s, int largura) { return s.size() > largura ? s.left(largura) : s; }

// Reads a device in fixed blocks: memory stays the same whatever the size of the file.
class LeitorBlocos {
 public:
  explicit LeitorBlocos(QIODevice& dispositivo) : dispositivo_(dispositivo) {
    total_ = qMax<qint64>(0, dispositivo.size() - dispositivo.pos());
    buffer_.resize(kBloco);
  }

  qint64 restante() const { return total_ - consumido_; }

  // Up to n bytes from the current position (n at most a line); fewer only at the end of the
  // data. The view lives until the next call.
  QByteArrayView espiar(qint64 n) {
    n = qMin(n, restante());
    if (fim_ - inicio_ < n) encher(n);
    return QByteArrayView(buffer_.constData() + inicio_, qMin(n, fim_ - inicio_));
  }

  void avancar(qint64 n) {
    n = qMin(n, fim_ - inicio_);
    inicio_ += n;
    consumido_ += n;
  }

 private:
  void encher(qint64 n) {
    const qint64 resto = fim_ - inicio_;
    if (inicio_ > 0) {
      std::memmove(buffer_.data(), buffer_.constData() + inicio_, size_t(resto));
      inicio_ = 0;
      fim_ = resto;
    }
    while (fim_ < n) {
      const qint64 lidos = dispositivo_.read(buffer_.data() + fim_, buffer_.size() - fim_);
      if (lidos < 0) throw LeituraError(dispositivo_.errorString());
      if (lidos == 0) {
        // The file ended before the size it gave at the start: what was read is all there is.
        total_ = consumido_ + fim_;
        break;
      }
      fim_ += lidos;
    }
  }

  QIODevice& dispositivo_;
  QByteArray buffer_;
  qint64 inicio_ = 0;  // first unread byte in the buffer
  qint64 fim_ = 0;     // end of the valid bytes in the buffer
  qint64 total_ = 0;
  qint64 consumido_ = 0;
};

}  // namespace

// --- Display of characters in fault rows ---

bool imprimivel(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 126;
}

bool exibivel(char c) {
  if (imprimivel(c)) return true;
  const QString s = declfile::fromCp1252(QByteArrayView(&c, 1));
  return s.at(0).isLetter();
}

QString emHexadecimal(char c) {
  return QString::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, QLatin1Char('0')) +
         QStringLiteral("(hexadecimal)");
}

QString mostrarCaractere(char c) {
  return exibivel(c) ? declfile::fromCp1252(QByteArrayView(&c, 1)) : emHexadecimal(c);
}

// --- Descriptions ---

Descricoes::Descricoes(const validation::ReferenceLookup& ref) {
  std::vector<std::pair<const char*, const char*>> listas = loadMap().listasDescricao;
  listas.emplace_back("TbUf", "SgUf");
  for (const auto& [nome, coluna] : listas) {
    QHash<QString, QString>& mapa = mapas_.emplace_back();
    const store::TableDef* tabela = store::findReferenceTable(QLatin1StringView(nome));
    const int indice = tabela ? tabela->indexOf(QLatin1StringView(coluna)) : -1;
    if (indice < 1) qFatal("%s.%s: no description column of a reference list", nome, coluna);
    for (const validation::ReferenceRow& row : ref.rows(QLatin1StringView(nome))) {
      const QStringList& v = row.values();
      if (v.size() > indice) mapa.insert(v.at(0), v.at(indice));
    }
  }
  ultimoCodigo_.resize(mapas_.size());
  ultimaDescricao_.resize(mapas_.size());
  porNumero_.resize(mapas_.size());
}

QString Descricoes::de(int tabela, QByteArrayView codigo) const {
  if (tabela < 0 || tabela >= int(mapas_.size())) return {};
  const qsizetype n = codigo.size();
  bool digitos = n >= 1 && n <= 3;
  int numero = 0;
  for (qsizetype i = 0; digitos && i < n; ++i) {
    const char c = codigo[i];
    digitos = c >= '0' && c <= '9';
    numero = numero * 10 + (c - '0');
  }
  if (!digitos) return de(tabela, QStringView(texto(codigo)));
  // Widths apart: "1", "01" and "001" are different codes.
  constexpr int kAntesDaLargura[] = {0, 0, 10, 110};
  std::vector<Lembrada>& lembradas = porNumero_[size_t(tabela)];
  if (lembradas.empty()) lembradas.resize(1110);
  Lembrada& l = lembradas[size_t(kAntesDaLargura[n] + numero)];
  if (!l.achada) {
    l.descricao = mapas_[size_t(tabela)].value(QString::fromLatin1(codigo));
    l.achada = true;
  }
  return l.descricao;
}

QString Descricoes::de(int tabela, QStringView codigo) const {
  if (tabela < 0 || tabela >= int(mapas_.size())) return {};
  if (codigo != ultimoCodigo_[tabela] || ultimoCodigo_[tabela].isNull()) {
    ultimoCodigo_[tabela] = codigo.toString();
    ultimaDescricao_[tabela] = mapas_[tabela].value(ultimoCodigo_[tabela]);
  }
  return ultimaDescricao_[tabela];
}

// --- One run of the check ---

class VerificadorEstrutura::Execucao {
 public:
  Execucao(VerificadorEstrutura& v, QIODevice& dispositivo, const ParametrosVerificacao& p, int progressoInicial)
      : v_(v), leitor_(dispositivo), p_(p), progressoInicial_(qBound(0, progressoInicial, 100)) {
    linhaResp_ = store::blankRow(store::te8Resp());
    linhaEmp_ = store::blankRow(store::te8Emp());
    linhaVinc_ = store::blankRow(store::te8Vinc());
  }

  ResultadoVerificacao executar();

 private:
  enum class Qual { Anterior, Atual };

  bool falhar(Falha codigo, QList<LinhaFalha> linhas);
  LinhaFalha linha(Falha codigo, Qual qual, const QString& tipoCampo, const QString& posicao,
                   const QString& conteudo) const;
  QString sequenciaDe(Qual qual, Falha codigo) const;
  QString inscricaoPrefixoDe(Qual qual) const;
  LinhaFalha tipoDoAnterior(Falha c) const {
    return linha(c, Qual::Anterior, tipo_campo::kTipoRegistro, {}, mostrarCaractere(anterior_.at(22)));
  }
  LinhaFalha vetuDoAnterior(Falha c) const {
    return linha(c, Qual::Anterior, tipo_campo::kTipoVetu, {}, mostrarCaractere(anterior_.at(colunaVetu_)));
  }
  LinhaFalha tipoDoAtual(Falha c) const {
    return linha(c, Qual::Atual, tipo_campo::kTipoRegistro, {}, mostrarCaractere(atual_.at(22)));
  }
  bool falhaChave(const QString& tipoCampo, int coluna, int largura, bool campoInteiro);
  bool falhaCaractere(int colunaInicial, int colunaFinal);

  void usarFormato(const declfile::FormatVersion& formato);
  bool verificarRegistro(QByteArrayView linhaLida);
  bool tipoZero();
  bool tipoUm();
  bool tipoDois();
  bool tipoNove();
  void guardarContadores();

  QByteArrayView campo(const TArquivo& d) const { return declfile::extrairCampo(atual_, d); }
  QByteArrayView colunas(int inicial, int largura) const { return atual_.sliced(inicial - 1, largura); }
  // At every record: the desktop side throttles its repaints, and a test can press Cancel at a
  // chosen record.
  void progresso(int posicao) { v_.ui_.progress(posicao, 100); }

  VerificadorEstrutura& v_;
  LeitorBlocos leitor_;
  const ParametrosVerificacao& p_;
  const int progressoInicial_;
  declfile::LayoutDescriptors descritores_;
  int registro_ = declfile::currentFormat().recordLength();  // the record length of the file's layout version
  qsizetype colunaVetu_ = 0;  // 0-based column of the establishment's kind of declaration
  qint64 tamanhoLinha_ = registro_;
  char fim1_ = 0;
  char fim2_ = 0;
  qint64 esperados_ = 1;

  qint64 registros_ = 0;
  qint64 ultimoAceito_ = 0;
  char tipoAnterior_ = '4';
  QByteArray anterior_;   // copy of the previous accepted record (550 characters)
  QByteArrayView atual_;  // the record under analysis (up to 550 characters of the buffer)

  int estabelecimentos_ = 0;
  int vinculos_ = 0;
  int vinculosEstab_ = 0;
  int estrangeirosEstab_ = 0;
  bool semVinculos_ = false;  // the current establishment declares no links
  qint64 estabelecimento_ = -1;
  QString anoEstab_;
  bool retificadora_ = false;

  QVariantList linhaResp_, linhaEmp_, linhaVinc_;
  ResultadoVerificacao resultado_;
};

QString VerificadorEstrutura::Execucao::sequenciaDe(Qual qual, Falha codigo) const {
  if (qual == Qual::Atual) return numeroComZeros(ultimoAceito_ + 1, 6);
  const QByteArrayView seq = QByteArrayView(anterior_).first(6);
  if (codigo != Falha::SequenciaFora && soDigitos(seq)) return texto(seq);
  return numeroComZeros(ultimoAceito_, 6);
}

QString VerificadorEstrutura::Execucao::inscricaoPrefixoDe(Qual qual) const {
  const QByteArrayView registro = qual == Qual::Atual ? atual_ : QByteArrayView(anterior_);
  if (registro.size() < 22) return {};
  const QByteArrayView chave = registro.sliced(6, 16);
  return todosExibiveis(chave) ? texto(chave) : QString();
}

LinhaFalha VerificadorEstrutura::Execucao::linha(Falha codigo, Qual qual, const QString& tipoCampo,
                                                 const QString& posicao, const QString& conteudo) const {
  return {p_.anoBase,
          QString::number(int(codigo)),
          sequenciaDe(qual, codigo),
          inscricaoPrefixoDe(qual),
          tipoCampo,
          posicao,
          conteudo.left(20)};
}

bool VerificadorEstrutura::Execucao::falhar(Falha, QList<LinhaFalha> linhas) {
  resultado_.desfecho = Desfecho::Falha;
  resultado_.estabelecimentos = estabelecimentos_;
  resultado_.vinculos = vinculos_;
  resultado_.falhas = std::move(linhas);
  return false;
}

// Fault 1922: a key field that is not all digits. The row shows the column of the first
// non-digit and that character, or the whole field when asked and it is all printable.
bool VerificadorEstrutura::Execucao::falhaChave(const QString& tipoCampo, int coluna, int largura, bool campoInteiro) {
  const QByteArrayView v = colunas(coluna, largura);
  const qsizetype i = qMax<qsizetype>(0, primeiroNaoDigito(v));
  const QString conteudo = campoInteiro && todosExibiveis(v) ? texto(v) : mostrarCaractere(v[i]);
  return falhar(Falha::ChaveNaoNumerica,
                {linha(Falha::ChaveNaoNumerica, Qual::Atual, tipoCampo, QString::number(coluna + i), conteudo)});
}

// Fault 1901 when a byte of the columns (inclusive) is outside 32 to 126; true when all pass.
bool VerificadorEstrutura::Execucao::falhaCaractere(int colunaInicial, int colunaFinal) {
  for (int c = colunaInicial; c <= colunaFinal; ++c) {
    const char ch = atual_.at(c - 1);
    if (!imprimivel(ch)) {
      return falhar(Falha::CaractereInvalido, {linha(Falha::CaractereInvalido, Qual::Atual, tipo_campo::kCaracteres,
                                                     QString::number(c), emHexadecimal(ch))});
    }
  }
  return true;
}

// The file is read in the layout version whose mark its first record carries; a file without a
// registered version's mark (another program's, or a damaged one) is read in the current version,
// whose checks then say what is wrong with it.
void VerificadorEstrutura::Execucao::usarFormato(const declfile::FormatVersion& formato) {
  descritores_.carregar(p_.versao, formato);
  registro_ = formato.recordLength();
  tamanhoLinha_ = registro_;
  anterior_.fill(' ', registro_);
  colunaVetu_ = descritores_.tipoUm.campo(loadMap().slotVetu).Posicao - 1;
  resultado_.formato = &formato;
}

ResultadoVerificacao VerificadorEstrutura::Execucao::executar() {
  progresso(progressoInicial_);
  {
    const int inicioMarca = declfile::formatMarkPosition() - 1;
    const int largura = declfile::formatMarkWidth();
    const QByteArrayView cabeca = leitor_.espiar(inicioMarca + largura);
    const declfile::FormatVersion* formato = cabeca.size() == inicioMarca + largura
                                                 ? declfile::formatVersionOf(cabeca.sliced(inicioMarca, largura))
                                                 : nullptr;
    usarFormato(formato ? *formato : declfile::currentFormat());
  }
  // The views below are taken before their sizes are trusted: a file may shrink while it is read.
  {
    const QByteArrayView inicio = leitor_.espiar(3 * registro_);
    if (inicio.size() < 3 * registro_) {
      atual_ = inicio.first(qMin<qsizetype>(inicio.size(), registro_));
      falhar(Falha::ArquivoCurto, {linha(Falha::ArquivoCurto, Qual::Atual, {}, {}, {})});
      return resultado_;
    }
    // The line format is the first record's: what follows its characters.
    const char c551 = inicio.at(registro_);
    const char c552 = inicio.at(registro_ + 1);
    if ((c551 == kCR && c552 == kLF) || (c551 == kLF && c552 == kCR)) {
      tamanhoLinha_ = registro_ + 2;
      fim1_ = c551;
      fim2_ = c552;
    } else if (c551 == kCR || c551 == kLF) {
      tamanhoLinha_ = registro_ + 1;
      fim1_ = c551;
    }
  }
  esperados_ = qMax<qint64>(1, leitor_.restante() / tamanhoLinha_);

  while (leitor_.restante() > 0) {
    ++registros_;
    const QByteArrayView lida = leitor_.espiar(tamanhoLinha_);
    const qint64 sobra = lida.size();
    if (sobra == 0) break;  // the file ended earlier than its size said
    if (tipoAnterior_ == '9') {
      // After the trailer only an end-of-file mark may follow, with at most a line after it.
      if (leitor_.restante() <= tamanhoLinha_ && lida.at(0) == kCtrlZ) break;
      atual_ = lida.first(qMin<qsizetype>(sobra, registro_));
      falhar(Falha::DadosAposTrailer, {tipoDoAnterior(Falha::DadosAposTrailer),
                                       linha(Falha::DadosAposTrailer, Qual::Atual, tipo_campo::kCaracteres,
                                             QStringLiteral("1"), mostrarCaractere(lida.at(0)))});
      return resultado_;
    }
    if (sobra < tamanhoLinha_) {
      atual_ = lida.first(qMin<qsizetype>(sobra, registro_));
      falhar(
          Falha::RegistroIncompleto,
          {linha(Falha::RegistroIncompleto, Qual::Atual, tipo_campo::kTamanhoLinha, {}, QString::number(tamanhoLinha_)),
           linha(Falha::RegistroIncompleto, Qual::Atual, tipo_campo::kBytesRestantes, {}, QString::number(sobra))});
      return resultado_;
    }
    atual_ = lida.first(registro_);
    if (!verificarRegistro(lida)) return resultado_;
    leitor_.avancar(tamanhoLinha_);
  }

  progresso(100);
  if (tipoAnterior_ != '9') {
    falhar(Falha::SemTrailer, {tipoDoAnterior(Falha::SemTrailer)});
    return resultado_;
  }
  resultado_.desfecho = Desfecho::Aceito;
  resultado_.estabelecimentos = estabelecimentos_;
  resultado_.vinculos = vinculos_;
  resultado_.retificadora = retificadora_;
  return resultado_;
}

bool VerificadorEstrutura::Execucao::verificarRegistro(QByteArrayView lida) {
  // A line break inside the record.
  if (atual_.contains(kCR) || atual_.contains(kLF)) {
    for (int c = 1; c <= registro_; ++c) {
      const char ch = atual_.at(c - 1);
      if (!imprimivel(ch)) {
        return falhar(Falha::QuebraDeLinha, {linha(Falha::QuebraDeLinha, Qual::Atual, tipo_campo::kCaracteres,
                                                   QString::number(c), mostrarCaractere(ch))});
      }
    }
  }

  // The line end must be the first record's.
  if (tamanhoLinha_ == registro_ + 2 && (lida.at(registro_) != fim1_ || lida.at(registro_ + 1) != fim2_)) {
    const char a = lida.at(registro_);
    const char b = lida.at(registro_ + 1);
    // The hexadecimal mark after the first character only when the second is shown as itself;
    // otherwise the second's mark closes both.
    const QString primeiro =
        exibivel(a) ? mostrarCaractere(a) : (exibivel(b) ? emHexadecimal(a) : emHexadecimal(a).left(2));
    return falhar(Falha::FimDeLinha, {linha(Falha::FimDeLinha, Qual::Atual, tipo_campo::kCaracteres,
                                            QString::number(registro_ + 1), primeiro + mostrarCaractere(b))});
  }
  if (tamanhoLinha_ == registro_ + 1 && lida.at(registro_) != fim1_) {
    return falhar(Falha::FimDeLinha, {linha(Falha::FimDeLinha, Qual::Atual, tipo_campo::kCaracteres,
                                            QString::number(registro_ + 1), mostrarCaractere(lida.at(registro_)))});
  }

  // Key fields.
  const QByteArrayView seq = colunas(1, 6);
  if (!soDigitos(seq)) return falhaChave(tipo_campo::kSequencial, 1, 6, true);
  const int sequencial = valorDigitos(seq);
  if (sequencial != registros_) {
    QList<LinhaFalha> linhas;
    if (registros_ > 1) {
      linhas << linha(Falha::SequenciaFora, Qual::Anterior, tipo_campo::kSequencial, {},
                      texto(QByteArrayView(anterior_).first(6)));
    }
    linhas << linha(Falha::SequenciaFora, Qual::Atual, tipo_campo::kSequencial, {}, texto(seq));
    return falhar(Falha::SequenciaFora, linhas);
  }
  if (!soDigitos(colunas(7, 14))) return falhaChave(tipo_campo::kInscricao, 7, 14, true);
  const char tipo = atual_.at(22);
  if (!digito(tipo)) return falhaChave(tipo_campo::kTipoRegistro, 23, 1, false);

  // Progress, and the question when Cancel was pressed.
  progresso(progressoInicial_ + int(qMin<qint64>(registros_, esperados_) * (99 - progressoInicial_) / esperados_));
  if (app::interruptionRequested(v_.ui_, p_.cancelar)) {
    resultado_.desfecho = Desfecho::Interrompido;
    resultado_.estabelecimentos = estabelecimentos_;
    resultado_.vinculos = vinculos_;
    return false;
  }

  if (sequencial == 1 && tipo != '0') {
    return falhar(Falha::PrimeiroNaoResponsavel, {tipoDoAtual(Falha::PrimeiroNaoResponsavel)});
  }
  bool aceito = false;
  switch (tipo) {
    case '0':
      aceito = tipoZero();
      break;
    case '1':
      aceito = tipoUm();
      break;
    case '2':
      aceito = tipoDois();
      break;
    case '9':
      aceito = tipoNove();
      break;
    default:
      return falhar(Falha::TipoDesconhecido, {tipoDoAtual(Falha::TipoDesconhecido)});
  }
  if (!aceito) return false;

  std::memcpy(anterior_.data(), atual_.data(), size_t(registro_));
  ultimoAceito_ = sequencial;
  tipoAnterior_ = tipo;
  return true;
}

bool VerificadorEstrutura::Execucao::tipoZero() {
  const LoadMap& m = loadMap();
  const auto& d = descritores_.tipoZero;
  if (!falhaCaractere(271, 280)) return false;
  if (registros_ != 1 || tipoAnterior_ != '4') {
    return falhar(Falha::ResponsavelForaDeLugar, {tipoDoAtual(Falha::ResponsavelForaDeLugar)});
  }
  QVariantList& l = linhaResp_;
  for (const Coluna& c : m.respAparados) l[c.indice] = texto(campo(d.campo(c.slot))).trimmed();
  for (const Coluna& c : m.respComoLidos) atribuir(l[c.indice], campo(d.campo(c.slot)));
  l[m.respCrea] = texto(campo(d.campo(m.slotCrea)));
  auto simOuX = [](QByteArrayView v) { return v.size() == 1 && (v.at(0) == '1' || v.at(0) == 'X' || v.at(0) == 'x'); };
  l[m.respRecibo] = simOuX(campo(d.campo(m.slotRecibo)));
  retificadora_ = simOuX(campo(d.campo(m.slotRetificacao)));
  l[m.respRetificacao] = retificadora_;
  v_.destino_.storeResponsible(l);
  return true;
}

void VerificadorEstrutura::Execucao::guardarContadores() {
  if (estabelecimento_ < 0) return;
  v_.destino_.storeCounters(estabelecimento_, numeroComZeros(vinculosEstab_, 6), numeroComZeros(estrangeirosEstab_, 5));
  vinculosEstab_ = 0;
  estrangeirosEstab_ = 0;
}

bool VerificadorEstrutura::Execucao::tipoUm() {
  const LoadMap& m = loadMap();
  const auto& d = descritores_.tipoUm;
  constexpr Falha F1908 = Falha::PrimeiroEstabelecimento;
  constexpr Falha F1909 = Falha::EstabelecimentoSemVinculos;
  constexpr Falha F1910 = Falha::EstabelecimentoRepetido;

  if (!digito(atual_.at(colunaVetu_))) return falhaChave(tipo_campo::kTipoVetu, int(colunaVetu_) + 1, 1, false);
  if (!falhaCaractere(228, 265)) return false;
  guardarContadores();

  const QByteArrayView chave = colunas(7, 16);
  const bool mesmaChaveAnterior = chave == QByteArrayView(anterior_).sliced(6, 16);
  if (tipoAnterior_ == '0' && (!mesmaChaveAnterior || registros_ != 2)) {
    return falhar(F1908, {tipoDoAnterior(F1908), tipoDoAtual(F1908)});
  }
  if (tipoAnterior_ == '1') {
    if (!semVinculos_) return falhar(F1909, {tipoDoAnterior(F1909), vetuDoAnterior(F1909), tipoDoAtual(F1909)});
    if (mesmaChaveAnterior) return falhar(F1910, {tipoDoAnterior(F1910), tipoDoAtual(F1910)});
  }

  // Base year: a previous-year layout names its own year; the current one expects the caller's.
  const QString nomeAno = d.campo(m.slotAnoBase).Descricao;
  const bool layoutAnterior = nomeAno != app::kAnoBaseTexto;
  const QString esperado = layoutAnterior ? nomeAno : p_.anoBase;
  const QByteArrayView anoLido = campo(d.campo(m.slotAnoBase));
  if (!soDigitos(anoLido) || anoLido.size() != 4 || texto(anoLido) != esperado) {
    return falhar(Falha::AnoBase, {linha(Falha::AnoBase, Qual::Atual, tipo_campo::kCaracteres, QStringLiteral("295"),
                                         todosExibiveis(anoLido) ? texto(anoLido) : QString())});
  }
  const QString ano = layoutAnterior ? nomeAno : texto(anoLido);
  const QString inscricao = texto(colunas(7, 14));
  const QString prefixo = texto(colunas(21, 2));

  if (const auto primeiro = v_.destino_.findEstablishment(ano, inscricao, prefixo)) {
    // The first occurrence is shown as the previous record.
    anterior_.fill(' ', registro_);
    const QByteArray seqPrimeiro = declfile::toCp1252(primeiro->NuSequencialRegistro).left(6);
    std::memcpy(anterior_.data(), seqPrimeiro.constData(), size_t(seqPrimeiro.size()));
    std::memcpy(anterior_.data() + 6, chave.data(), 16);
    anterior_[22] = '1';
    const QByteArray vetu = declfile::toCp1252(primeiro->InVetuNegEstabelecimento).left(1);
    if (!vetu.isEmpty()) anterior_[colunaVetu_] = vetu.at(0);
    return falhar(F1910, {tipoDoAnterior(F1910), tipoDoAtual(F1910)});
  }

  const char vetu = atual_.at(colunaVetu_);
  if (vetu != '0' && vetu != '1') {
    return falhar(Falha::TipoVetu,
                  {linha(Falha::TipoVetu, Qual::Atual, tipo_campo::kTipoVetu, {}, mostrarCaractere(vetu))});
  }
  semVinculos_ = vetu == '1';

  QVariantList& l = linhaEmp_;
  l[m.empSequencial] = texto(colunas(1, 6));
  l[m.empAnBase] = ano;
  l[m.empInscricao] = inscricao;
  l[m.empPrefixo] = prefixo;
  l[m.empVinculado] = QString(QStringLiteral("00") + texto(campo(d.campo(m.slotMatriculaCei))));
  for (const Coluna& c : m.empAparados) l[c.indice] = texto(campo(d.campo(c.slot))).trimmed();
  for (const Coluna& c : m.empComoLidos) atribuir(l[c.indice], campo(d.campo(c.slot)));
  for (const LoadMap::Descricao& ds : m.empDescricoes) {
    const QString descricao = v_.descricoes_.de(ds.tabela, texto(campo(d.campo(ds.slotCodigo))));
    l[ds.indice] = cortado(ds.aparada ? descricao.trimmed() : descricao, ds.largura);
  }

  auto um = [&](int slot) -> char {
    const QByteArrayView v = campo(d.campo(slot));
    return v.isEmpty() ? ' ' : v.at(0);
  };
  auto maiuscula = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  const char encerramento = maiuscula(um(m.slotEncerramento));
  l[m.empEncerramento] = (encerramento == '1' || encerramento == 'X') ? QStringLiteral("1") : QStringLiteral("2");
  // Only the closing indicator is read case-blind; PAT and Simples take "X" as written.
  const char pat = um(m.slotPat);
  if (pat == '1' || pat == 'X') {
    l[m.empPat] = QStringLiteral("1");
  } else if (pat == '2' || pat == ' ') {
    l[m.empPat] = QStringLiteral("2");
  } else {
    l[m.empPat] = texto(campo(d.campo(m.slotPat)));
  }
  const char simples = um(m.slotSimples);
  l[m.empSimples] = (simples == '1' || simples == 'X') ? QStringLiteral("1") : QStringLiteral("2");
  const char porte = um(m.slotPorte);
  l[m.empPorte] = (porte == '1' || porte == '2' || porte == '3') ? QString(QLatin1Char(porte)) : QStringLiteral(" ");
  if (layoutAnterior) {
    // The food programme and union data of another year's layout mean nothing here.
    for (const LoadMap::Zerado& z : m.empZeradosAnterior) l[z.indice] = QString(z.largura, QLatin1Char('0'));
    l[m.empCentralizada] = QStringLiteral(" ");
    l[m.empAtividade] = QStringLiteral("");
  } else {
    for (const Coluna& c : m.empAtual) atribuir(l[c.indice], campo(d.campo(c.slot)));
  }
  l[m.empVinculos] = QStringLiteral("");
  l[m.empEstrangeiros] = QStringLiteral("");
  estabelecimento_ = v_.destino_.storeEstablishment(l);
  anoEstab_ = ano;
  ++estabelecimentos_;
  return true;
}

bool VerificadorEstrutura::Execucao::tipoDois() {
  const LoadMap& m = loadMap();
  const auto& d = descritores_.tipoDois;
  constexpr Falha F1913 = Falha::VinculoSemEstabelecimento;
  constexpr Falha F1914 = Falha::VinculoDeclaracaoNegativa;
  constexpr Falha F1915 = Falha::VinculoOutroEstabelecimento;
  constexpr Falha F1916 = Falha::VinculoOutroQueAnterior;

  const bool mesmaChave = colunas(7, 16) == QByteArrayView(anterior_).sliced(6, 16);
  if (tipoAnterior_ == '0') return falhar(F1913, {tipoDoAtual(F1913)});
  if (tipoAnterior_ == '1') {
    if (!mesmaChave) {
      if (semVinculos_) return falhar(F1913, {tipoDoAtual(F1913)});
      return falhar(F1915, {tipoDoAnterior(F1915), vetuDoAnterior(F1915), tipoDoAtual(F1915)});
    }
    if (semVinculos_) return falhar(F1914, {tipoDoAnterior(F1914), vetuDoAnterior(F1914), tipoDoAtual(F1914)});
  }
  if (tipoAnterior_ == '2' && !mesmaChave) return falhar(F1916, {tipoDoAnterior(F1916), tipoDoAtual(F1916)});

  const QByteArrayView nacionalidade = campo(d.campo(m.slotNacionalidade));
  if (nacionalidade != QByteArrayView("10")) ++estrangeirosEstab_;

  QVariantList& l = linhaVinc_;
  atribuir(l[m.vincSequencial], colunas(1, 6));
  l[m.vincAnBase] = anoEstab_;
  atribuir(l[m.vincInscricao], colunas(7, 14));
  atribuir(l[m.vincPrefixo], colunas(21, 2));
  l[m.vincNome] = texto(campo(d.campo(m.slotNome))).trimmed();
  for (const Coluna& c : m.vincComoLidos) atribuir(l[c.indice], campo(d.campo(c.slot)));
  const store::TableDef& vinc = store::te8Vinc();
  for (const LoadMap::Descricao& ds : m.vincDescricoes) {
    l[ds.indice] = cortado(v_.descricoes_.de(ds.tabela, campo(d.campo(ds.slotCodigo))), ds.largura);
  }
  const QByteArrayView municipio = campo(d.campo(m.slotMunicipioTrabalho));
  l[m.vincUfTrabalho] =
      municipio.size() >= 2 ? v_.descricoes_.de(v_.descricoes_.siglaUf(), municipio.first(2)).toUpper() : QString();

  if (p_.importacao && anoEstab_ != p_.anoBase) {
    // A link of another year keeps who the person is, not what was paid to them.
    for (const Coluna& c : m.vincValores) l[c.indice] = QString(vinc.fields[size_t(c.indice)].width, QLatin1Char('0'));
    for (const Coluna& c : m.vincDemais) l[c.indice] = QStringLiteral("");
    l[m.vincDeficiente] = QStringLiteral("");
    l[m.vincInDeficiente] = QStringLiteral("");
    l[m.vincSindicalizado] = QStringLiteral("2");
  } else {
    for (const Coluna& c : m.vincValores) atribuir(l[c.indice], campo(d.campo(c.slot)));
    for (const Coluna& c : m.vincDemais) atribuir(l[c.indice], campo(d.campo(c.slot)));
  }
  v_.destino_.storeLink(l);
  ++vinculos_;
  ++vinculosEstab_;
  return true;
}

bool VerificadorEstrutura::Execucao::tipoNove() {
  const LoadMap& m = loadMap();
  constexpr Falha F1915 = Falha::VinculoOutroEstabelecimento;
  constexpr Falha F1917 = Falha::TrailerAposCabecalho;
  constexpr Falha F1918 = Falha::TrailerOutroEstabelecimento;

  if (!falhaCaractere(36, 280)) return false;
  guardarContadores();
  if (tipoAnterior_ == '0') return falhar(F1917, {tipoDoAnterior(F1917), tipoDoAtual(F1917)});
  if (tipoAnterior_ == '1' && !semVinculos_) {
    return falhar(F1915, {tipoDoAnterior(F1915), vetuDoAnterior(F1915), tipoDoAtual(F1915)});
  }
  if (colunas(7, 16) != QByteArrayView(anterior_).sliced(6, 16)) {
    return falhar(F1918, {tipoDoAnterior(F1918), tipoDoAtual(F1918)});
  }

  // Declared totals; a total that is not a number counts as zero.
  struct Total {
    Falha codigo;
    int coluna;
    int contados;
    const QString& tipoContagem;
  };
  const Total totais[] = {{Falha::TotalTipoUm, 24, estabelecimentos_, tipo_campo::kEstabelecimentosContados},
                          {Falha::TotalTipoDois, 30, vinculos_, tipo_campo::kVinculosContados}};
  for (const Total& t : totais) {
    const QByteArrayView declarado = colunas(t.coluna, 6);
    const int valor = soDigitos(declarado) ? valorDigitos(declarado) : 0;
    if (valor != t.contados) {
      QString mostrado;
      for (char c : declarado) mostrado += mostrarCaractere(c);
      return falhar(t.codigo,
                    {tipoDoAtual(t.codigo), linha(t.codigo, Qual::Atual, tipo_campo::kTotalDeclarado, {}, mostrado),
                     linha(t.codigo, Qual::Atual, t.tipoContagem, {}, numeroComZeros(t.contados, 6))});
    }
  }

  v_.destino_.storeSurvey(texto(campo(descritores_.tipoNove.campo(m.slotPesquisa))));
  return true;
}

// --- VerificadorEstrutura ---

VerificadorEstrutura::VerificadorEstrutura(const validation::ReferenceLookup& ref, LoadTarget& destino,
                                           app::Interaction& ui)
    : descricoes_(ref), destino_(destino), ui_(ui) {}

VerificadorEstrutura::~VerificadorEstrutura() = default;

ResultadoVerificacao VerificadorEstrutura::verificar(QIODevice& arquivo, const ParametrosVerificacao& parametros,
                                                     int progressoInicial) {
  Execucao execucao(*this, arquivo, parametros, progressoInicial);
  return execucao.executar();
}

}  // namespace paveno::analysis
