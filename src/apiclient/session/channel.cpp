#include "apiclient/session/channel.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <zlib.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"

namespace orbisk::session {
namespace {

constexpr long kConnectSeconds = 30;
constexpr int kMostHeaderLineKilobytes = 100;  // libcurl's own limit.
constexpr int kTooLarge = 100;                 // CURLE_TOO_LARGE, which older versions lack.

bool Changes(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

std::string Megabytes(int64_t bytes) { return fmt::format("{} MB", bytes >> 20); }

// At the first request, not before main: most launches send nothing.
bool Started() {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return started;
}

CURLM* NewMultiHandle() {
  CURLM* multi = Started() ? curl_multi_init() : nullptr;
  if (!multi) Panic("the HTTP library cannot be started");
  curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 1L);
  return multi;
}

// To libcurl a colon with only blanks after it means "leave this header out".
std::string HeaderLine(const std::string& name, const std::string& value) {
  return Trim(value, " \t").empty() ? name + ";" : name + ": " + value;
}

// An answer as it comes, in pieces of up to a megabyte, joined once at its size. A string that grew with it would
// leave behind, at each step, the whole of what came before, which the heap keeps: some twice a large answer's size.
class Pieces {
 public:
  size_t size() const { return size_; }

  // Room for the whole answer at once, when its size is known.
  void Expect(size_t size) {
    if (pieces_.empty() && size > 0) pieces_.emplace_back().reserve(size);
  }

  void Append(std::string_view data) {
    constexpr size_t kFirst = 64 << 10, kLargest = 1 << 20;
    while (!data.empty()) {
      if (pieces_.empty() || pieces_.back().size() == pieces_.back().capacity()) {
        pieces_.emplace_back().reserve(std::clamp(size_, kFirst, kLargest));
      }
      std::string& last = pieces_.back();
      const std::string_view taken = data.substr(0, last.capacity() - last.size());
      last += taken;
      data.remove_prefix(taken.size());
      size_ += taken.size();
    }
  }

  std::string Joined() && {
    if (pieces_.size() == 1) return std::move(pieces_.front());
    std::string whole;
    whole.reserve(size_);
    for (std::string& piece : pieces_) whole += std::exchange(piece, {});
    return whole;
  }

 private:
  std::vector<std::string> pieces_;
  size_t size_ = 0;
};

#if defined(__x86_64__)
__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The lane moved on by the distance of the constants, and added to the next.
__attribute__((target("pclmul"))) __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
  const __m128i folded =
      _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00), _mm_clmulepi64_si128(lane, constants, 0x11));
  return _mm_xor_si128(folded, next);
}

// CRC-32 by carry-less multiplication: four 16-byte lanes are folded over each 64 bytes that follow them, then into
// one, whose 16 bytes with the rest are left to zlib. The constants are x^n mod P, bit-reflected, for the distances.
__attribute__((target("pclmul"))) uint32_t FoldedCrc32(uint32_t crc, const unsigned char* data, size_t size) {
  const __m128i by_64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4), by_16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  __m128i lanes[4] = {Load(data), Load(data + 16), Load(data + 32), Load(data + 48)};
  lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(~crc)));
  size_t at = 64;
  for (; size - at >= 64; at += 64) {
    for (int i = 0; i < 4; ++i) lanes[i] = Fold(lanes[i], by_64, Load(data + at + 16 * i));
  }
  __m128i lane = lanes[0];
  for (int i = 1; i < 4; ++i) lane = Fold(lane, by_16, lanes[i]);
  for (; size - at >= 16; at += 16) lane = Fold(lane, by_16, Load(data + at));
  alignas(16) unsigned char last[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(last), lane);
  return static_cast<uint32_t>(crc32(crc32(0xFFFFFFFF, last, 16), data + at, static_cast<uInt>(size - at)));
}
#endif

// That of gzip, for a member's bytes.
uint32_t Crc32(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
#if defined(__x86_64__)
  static const bool folds = __builtin_cpu_supports("pclmul");
  if (folds && bytes.size() >= 64) return FoldedCrc32(0, data, bytes.size());
#endif
  return static_cast<uint32_t>(crc32_z(0, data, bytes.size()));
}

uint32_t LittleEndian32(const Bytef* at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t{at[3]} << 24; }

// What zlib takes or gives in one step.
uInt Step(size_t bytes) { return static_cast<uInt>(std::min<size_t>(bytes, UINT_MAX)); }

// The bytes of a gzip stream, of all of its members, but no more than `most`: of a stream that holds more, the first
// `most`. The last four bytes announce the size of the last member's bytes, modulo 2^32, which gives the room to make
// at first; a stream that holds more is let grow. Each member's check value and size are checked here, where the
// check value is quicker to compute.
Result<std::string> Gunzip(std::string_view compressed, size_t most) {
  std::string out;
  if (compressed.empty()) return out;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) Panic("the gzip decoder cannot be started");
  const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, inflateEnd);
  inflateValidate(&stream, 0);
  const auto* const end = reinterpret_cast<const Bytef*>(compressed.data() + compressed.size());
  const uint32_t announced = compressed.size() < 4 ? 0 : LittleEndian32(end - 4);
  size_t room = std::min<size_t>(announced, most), written = 0, member = 0;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  for (size_t unread = compressed.size();;) {
    if (written == room) {
      if (room == most) break;
      room = std::min(std::max(2 * room, size_t{64} << 10), most);
    }
    out.resize_and_overwrite(room, [](char*, size_t size) { return size; });
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
    stream.avail_out = Step(room - written);
    stream.avail_in = Step(unread);
    const uInt in = stream.avail_in, space = stream.avail_out;
    const int code = inflate(&stream, Z_FINISH);
    unread -= in - stream.avail_in;
    written += space - stream.avail_out;
    if (code == Z_STREAM_END) {
      const std::string_view bytes = std::string_view(out).substr(member, written - member);
      const Bytef* const trailer = stream.next_in - 8;
      if (Crc32(bytes) != LittleEndian32(trailer)) {
        return Error("the answer's gzip data is invalid: incorrect data check");
      }
      if (static_cast<uint32_t>(bytes.size()) != LittleEndian32(trailer + 4)) {
        return Error("the answer's gzip data is invalid: incorrect length check");
      }
      if (unread == 0) break;
      inflateReset(&stream);  // Another member follows.
      member = written;
    } else if (code == Z_BUF_ERROR && stream.avail_out > 0 && unread == 0) {
      return Error("the answer's gzip data is cut short");
    } else if (code != Z_OK && code != Z_BUF_ERROR) {
      return Errorf("the answer's gzip data is invalid: {}", stream.msg ? stream.msg : zError(code));
    }
  }
  out.resize(written);
  return out;
}

// One request and its answer.
class Transfer {
 public:
  Transfer(CURLM* multi, const TrustStore& trust, const Request& request, const Limits& limits)
      : multi_(multi), trust_(trust), request_(request), limits_(limits) {
    if (!easy_) Panic("the HTTP library cannot start a request");
    SetConnection(trust);
    SetRequest();
    SetReceivers();
    curl_multi_add_handle(multi_, easy_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() {
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(header_lines_);
  }

  Result<Response> Run(const Context& ctx) {
    const Status outcome = Drive(ctx);
    finished_ = outcome.ok();
    if (!outcome.ok() && (!answered_ || too_large_)) return outcome.error();
    Response response{.status = StatusCode(), .headers = ResponseHeaders()};
    if (!outcome.ok()) {
      response.body = outcome.error();
    } else {
      response.body = Decoded();
      if (response.body.ok() && response.body->size() > MostBytes()) return TooLarge().error();
    }
    const char* redirect = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &redirect);
    if (redirect) response.redirect = redirect;
    return response;
  }

  // Of the connection that stays open after Run, if one does.
  std::optional<int> KeptSocket() const {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (finished_) curl_easy_getinfo(easy_, CURLINFO_ACTIVESOCKET, &socket);
    return socket == CURL_SOCKET_BAD ? std::nullopt : std::optional(socket);
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy_, option, value);
  }

  void SetConnection(const TrustStore& trust) {
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    Set(CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
    Set(CURLOPT_CAINFO, nullptr);  // Or each connection would read the system's bundle anew.
    Set(CURLOPT_CAPATH, nullptr);
    Set(CURLOPT_SSL_CTX_FUNCTION, &PrepareTls);
    Set(CURLOPT_SSL_CTX_DATA, &trust);
    Set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    Set(CURLOPT_TCP_KEEPALIVE, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  }

  void SetRequest() {
    Set(CURLOPT_URL, ("https://" + request_.host + request_.Target()).c_str());
    Set(CURLOPT_PATH_AS_IS, 1L);
    Set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
    Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);  // Decoded at the end, in one go, at its size.
    if (!request_.body.empty() || (request_.method != "GET" && request_.method != "DELETE")) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
      Set(CURLOPT_POSTFIELDS, request_.body.data());
    }
    AddHeaderLine("Host: " + request_.host);  // As signed: libcurl would drop a ":443".
    AddHeaderLine("Accept-Encoding: gzip");
    for (const auto& [name, value] : request_.headers) AddHeaderLine(HeaderLine(name, value));
    for (const std::string unasked : {"Accept", "Content-Type", "Expect"}) {
      if (request_.headers.Get(unasked).empty()) AddHeaderLine(unasked + ":");
    }
    Set(CURLOPT_HTTPHEADER, header_lines_);
  }

  void AddHeaderLine(const std::string& line) { header_lines_ = curl_slist_append(header_lines_, line.c_str()); }

  void SetReceivers() {
    Set(CURLOPT_ERRORBUFFER, failure_);
    Set(CURLOPT_PREREQFUNCTION, &BeforeSending);
    Set(CURLOPT_PREREQDATA, this);
    Set(CURLOPT_HEADERFUNCTION, &ReceiveHeaderLine);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
    Set(CURLOPT_WRITEDATA, this);
  }

  // The host's OpenSSL configuration is not read, so the security level that the distributions set there is set here:
  // no RSA or Diffie-Hellman key under 2,048 bits.
  static CURLcode PrepareTls(CURL*, ssl_ctx_st* context, const TrustStore* trust) {
    SSL_CTX_set_security_level(context, 2);
    return trust->InstallIn(context) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
  }

  // When a kept connection ends without an answer, libcurl sends the request again on a new one. That is harmless only
  // for a read: a change may already have been made.
  static int BeforeSending(Transfer* self, char*, char*, int, int) {
    const bool again = std::exchange(self->sent_, true);
    return again && self->request_.method != "GET" ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
  }

  static size_t ReceiveHeaderLine(const char* data, size_t, size_t size, Transfer* self) {
    self->heard_ = std::chrono::steady_clock::now();
    if (TrimSpace({data, size}).empty() && self->StatusCode() >= 200) self->Answered();
    return size;
  }

  // The final status and all of its headers have arrived.
  void Answered() {
    if (std::exchange(answered_, true)) return;  // The end of the trailers, after a chunked body.
    curl_header* header = nullptr;
    for (size_t i = 0; curl_easy_header(easy_, "Content-Encoding", i, CURLH_HEADER, -1, &header) == CURLHE_OK; ++i) {
      const std::string_view value = TrimSpace(header->value);
      if (!value.empty()) encoding_ += (encoding_.empty() ? "" : ", ") + ToLower(value);
    }
    if (encoding_ == "identity") encoding_.clear();
    gzip_ = encoding_ == "gzip" || encoding_ == "x-gzip";
    curl_off_t size = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size > 0) body_.Expect(static_cast<size_t>(std::min<curl_off_t>(size, MostReceived())));
  }

  // The limit is of the decoded bytes, which are counted when a gzip stream is decoded. The stream is stopped as it
  // comes only when it passes them by more than the few bytes that gzip adds to what it cannot compress.
  size_t MostReceived() const {
    const auto most = static_cast<size_t>(limits_.answer_bytes);
    return gzip_ ? most + (most >> 10) + 1024 : most;
  }
  size_t MostBytes() const { return static_cast<size_t>(limits_.answer_bytes); }

  static size_t ReceiveBody(const char* data, size_t, size_t size, Transfer* self) {
    self->heard_ = std::chrono::steady_clock::now();
    if (size > self->MostReceived() - self->body_.size()) {
      self->too_large_ = true;
      return 0;
    }
    self->body_.Append({data, size});
    return size;
  }

  // Of an answer whose bytes are all in.
  Result<std::string> Decoded() {
    std::string received = std::move(body_).Joined();
    if (gzip_) return Gunzip(received, MostBytes() + 1);
    if (!encoding_.empty())
      return Errorf("the answer is in the content encoding {}: only gzip is read", Quote(encoding_));
    return received;
  }

  Status TooLarge() const {
    return Errorf("the answer is larger than {}, the most that is read", Megabytes(limits_.answer_bytes));
  }

  // A change that has been sent is let finish: the platform may have made it, and its answer tells what it made.
  Status Drive(const Context& ctx) {
    const Context finishing = ctx.LetFinish(limits_.let_finish);
    const bool changes = Changes(request_.method);
    const std::stop_callback wake(ctx.StopToken(), [this] { curl_multi_wakeup(multi_); });
    for (int count = 0;;) {
      const Context& now = changes && sent_ ? finishing : ctx;
      TRY(now.Err());
      TRY(CheckHeard());
      TRY(Check(curl_multi_perform(multi_, &count)));
      if (const CURLMsg* done = curl_multi_info_read(multi_, &count)) return Outcome(done->data.result);
      const Duration unheard = limits_.idle - (std::chrono::steady_clock::now() - heard_);
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
          std::clamp<Duration>(std::min(now.Remaining().value_or(1s), unheard), 0s, 1s));
      TRY(Check(curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr)));
    }
  }

  // Time on the machine's own clock: a stalled host stalls in real time.
  Status CheckHeard() const {
    if (std::chrono::steady_clock::now() - heard_ < limits_.idle) return {};
    return Errorf("nothing came from {} for {}", Quote(request_.host), FormatDuration(limits_.idle));
  }

  static Status Check(CURLMcode code) {
    if (code != CURLM_OK) return Error(curl_multi_strerror(code));
    return {};
  }

  Status Outcome(CURLcode code) const {
    if (too_large_) return TooLarge();
    if (code == CURLE_OK && answered_) return {};
    if (code == CURLE_PARTIAL_FILE) return Error("the connection closed before the answer was complete");
    if (code == CURLE_OK || code == CURLE_GOT_NOTHING || code == CURLE_ABORTED_BY_CALLBACK) {
      return Error("the connection closed without an answer");
    }
    // How libcurl refuses a header line over its limit: as running out of memory, or in later versions as too large.
    if ((code == CURLE_OUT_OF_MEMORY || static_cast<int>(code) == kTooLarge) && sent_ && !answered_) {
      return Errorf("the answer has a header line longer than {} KB, the most that is read", kMostHeaderLineKilobytes);
    }
    const std::string cause = *failure_ ? failure_ : curl_easy_strerror(code);
    TRY(CheckProxy(cause));
    if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR) return Error("the connection was lost: " + cause);
    if (code == CURLE_SSL_CONNECT_ERROR && cause.contains("wrong version number")) {  // OpenSSL's words for it.
      return Errorf("{} (the host answers without TLS: is its port not that of HTTPS?)", cause);
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION && !trust_.Unread().empty()) {
      return Errorf("{} ({})", cause, trust_.Unread());
    }
    return Error(cause);
  }

  // libcurl quotes an address that it cannot use in full, with the password.
  Status CheckProxy(std::string_view cause) const {
    if (cause.starts_with("Unsupported proxy")) {
      return Error(
          "invalid proxy address in the environment: expected http://[user:password@]host[:port], "
          "with special characters percent-encoded");
    }
    const int status = StatusCode(CURLINFO_HTTP_CONNECTCODE);
    if (status >= 300) return Errorf("the proxy refused the connection with status {}", status);
    return {};
  }

  int StatusCode(CURLINFO of = CURLINFO_RESPONSE_CODE) const {
    long status = 0;
    curl_easy_getinfo(easy_, of, &status);
    return static_cast<int>(status);
  }

  Headers ResponseHeaders() const {
    Headers headers;
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
      if (header->index == 0) headers.Set(header->name, std::string(TrimSpace(header->value)));
    }
    return headers;
  }

  CURLM* const multi_;
  const TrustStore& trust_;
  const Request& request_;
  const Limits& limits_;
  CURL* const easy_ = curl_easy_init();
  curl_slist* header_lines_ = nullptr;
  char failure_[CURL_ERROR_SIZE] = "";
  bool sent_ = false;
  bool answered_ = false;  // The final status and all of its headers have arrived.
  bool finished_ = false;
  bool too_large_ = false;
  std::string encoding_;  // Of the answer's body, in lower case; empty when it is sent as it is.
  bool gzip_ = false;
  std::chrono::steady_clock::time_point heard_ = std::chrono::steady_clock::now();
  Pieces body_;
};

}  // namespace

Channel::Channel(std::shared_ptr<const TrustStore> trust) : trust_(std::move(trust)), multi_(NewMultiHandle()) {}

Channel::~Channel() { curl_multi_cleanup(multi_); }

Result<Response> Channel::Send(const Context& ctx, const Request& request, const Limits& limits) {
  Transfer transfer(multi_, *trust_, request, limits);
  Result<Response> response = transfer.Run(ctx);
  socket_ = transfer.KeptSocket();
  return response;
}

// All that a server says on an idle connection is goodbye. libcurl would take that for a sign of life, and the next
// request would fail without anyone knowing whether it had arrived.
bool Channel::IsConnected() const {
  if (!socket_) return false;
  curl_waitfd watch{.fd = *socket_, .events = CURL_WAIT_POLLIN};
  return curl_multi_poll(multi_, &watch, 1, 0, nullptr) == CURLM_OK && watch.revents == 0;
}

}  // namespace orbisk::session
