// A script that names no bundle gets the example one, fetched from its own host rather than the platform.
#include "base/digest.h"
#include "tests/providers/scriptlets/fixture.h"
#include "tests/support/sandbox/scriptlets/bundle_host.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Serves the example bundle from a host of its own and points the provider at it through the
// environment. Each test starts from a setup that works, then breaks or overrides one part of it.
class DefaultBundle : public ScriptletsTest {
 protected:
  DefaultBundle() {
    // The provider talks to two servers, the sandbox and the bundle host, but the variable names a
    // single file, so both certificates are joined in it.
    WriteText(terraform.Folder() / "trusted.pem", ReadText(sandbox.CertificateFile()) + host.CertificatePem());
    terraform.Env["SSL_CERT_FILE"] = terraform.Folder() / "trusted.pem";
    terraform.Env["SQX_BUILTIN_BUNDLE_LOCATION"] = host.Location();
    // The digest is taken from the same bytes that the host serves. A test that changes the body
    // without changing this gets a mismatch.
    terraform.Env["SQX_BUILTIN_BUNDLE_SHA256"] = Hex(Sha256(bundle));
    host.Set({.Body = bundle, .ContentType = "application/gzip"});
  }

  std::string Written() const { return ReadText(terraform.Folder() / "bundle" / "helloworld.tgz"); }

  // For use after a refused apply: no bundle was written, and the create stopped before
  // validation, so no script is left behind without a version. The requests are counted from the
  // start of the test unless it clears them.
  void ExpectNothingSent() {
    EXPECT_EQ(Written(), "");
    EXPECT_THAT(sandbox.Requests(kValidate), IsEmpty());
    EXPECT_THAT(sandbox.Requests(kCreateScript), IsEmpty());
    EXPECT_THAT(sandbox.Requests(kUpload), IsEmpty());
  }

  // Its script differs from the default one of `ScriptBundle()`, so an upload shows which of the
  // two bundles was used. Members are initialised before the constructor's body runs, so the body
  // can already use both of these.
  const std::string bundle = ScriptBundle("export function onClientRequest(request) { request.respondWith(200); }");
  BundleHost host;
};

TEST_F(DefaultBundle, IsFetchedWrittenAndUploaded) {
  // An empty argument leaves `local_bundle` out of the block, which is what calls for the example
  // bundle.
  Apply(Script(""));
  // An assertion, since the next line indexes the list and must not run on an empty one.
  ASSERT_THAT(sandbox.Requests(kUpload), SizeIs(1));
  EXPECT_EQ(sandbox.Requests(kUpload)[0].Body, bundle);
  EXPECT_EQ(Written(), bundle);
  // The state holds the place that the bundle came from, not the path of the file written.
  EXPECT_EQ(State(kScript)["local_bundle"], host.Location());
  // The plan after the apply fetched it again, to hash it.
  EXPECT_THAT(host.Targets().size(), testing::Ge(2u));
  EXPECT_EQ(host.Targets()[0], "GET /helloworld.tgz");
}

TEST_F(DefaultBundle, TwoScriptsMadeAtOnceUploadTheSameBytes) {
  // Neither script refers to the other, so Terraform is free to create them at the same time, and
  // both then write the same file.
  Apply(Script("") + R"(
    resource "orbisk_scriptlet" "other" {
      name             = "other"
      group_id         = "12"
      resource_tier_id = 100
    })");
  EXPECT_THAT(sandbox.Requests(kUpload), SizeIs(2));
  for (const Request& upload : sandbox.Requests(kUpload)) EXPECT_EQ(upload.Body, bundle);
  EXPECT_EQ(Written(), bundle);
  const std::filesystem::directory_iterator folder(terraform.Folder() / "bundle");
  // The one entry is the bundle itself; anything left over from writing it would raise the count.
  EXPECT_EQ(std::distance(begin(folder), end(folder)), 1) << "no temporary file is left";
}

TEST_F(DefaultBundle, IsUsedOnlyWhenItArrivesWhole) {
  host.Set({.Status = 404, .Body = "<html>not here</html>", .ContentType = "text/html"});
  EXPECT_THAT(ApplyFails(Script("")), HasError(fmt::format("cannot download './bundle/helloworld.tgz' from {}: the "
                                                           "answer's status is 404",
                                                           host.Location())));
  ExpectNothingSent();

  // One byte too many, in an answer that is otherwise good: the status passes and the digest alone
  // refuses it.
  host.Set({.Body = bundle + "x", .ContentType = "application/gzip"});
  EXPECT_THAT(ApplyFails(Script("")), HasError(fmt::format("the bundle's SHA-256 is {}, where {} was expected",
                                                           Hex(Sha256(bundle + "x")), Hex(Sha256(bundle)))));
  ExpectNothingSent();
}

// The plan fetches the bundle again to hash it: until it arrives, or a bundle file is named, every plan of the script
// stops, a destroy's too.
TEST_F(DefaultBundle, ThatCannotBeFetchedAtPlanSaysHowToKeepTheScript) {
  Apply(Script(""));
  host.Set({.Status = 404, .Body = "<html>not here</html>", .ContentType = "text/html"});
  const std::string way_out =
      "Set `local_bundle` to a bundle file, or wait until the example bundle can be fetched again, to keep this "
      "script. A replacement does not get past it. This refusal also stops `terraform destroy` and `terraform apply "
      "-replace`, which plan against the configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the script and what depends on it, and `terraform destroy -refresh=false` the whole configuration.";
  // The same summary and advice are expected of the plan and of the destroy, so one matcher serves
  // both.
  const auto refused = HasError(HasSubstr("cannot dowload default bundle: "), way_out);
  EXPECT_THAT(PlanFails(Script("")), refused);
  EXPECT_THAT(DestroyFails(), refused);

  host.Set({.Body = bundle, .ContentType = "application/gzip"});
  ExpectEmptyPlan(Script(""));
  // The host fails again before the script names a file, so the apply below succeeds only if a
  // named bundle needs no fetch.
  host.Set({.Status = 404, .Body = "<html>not here</html>", .ContentType = "text/html"});
  WriteBundle(bundle);
  // The first apply uploaded a version, which must not count in the check below.
  sandbox.ClearRequests();
  Apply(Script());  // The same files, from a file of its own: no new version.
  EXPECT_THAT(sandbox.Requests(kUpload), IsEmpty());
}

TEST_F(DefaultBundle, ComesOnlyFromAHostThatIsTrusted) {
  // Replaces the joined file with the sandbox's certificate alone. The bytes and the digest are
  // still right, so the connection to the bundle host is what fails.
  terraform.Env["SSL_CERT_FILE"] = sandbox.CertificateFile();
  EXPECT_THAT(ApplyFails(Script("")), HasError("cannot download './bundle/helloworld.tgz' from"));
  ExpectNothingSent();
}

TEST_F(DefaultBundle, IsNotFetchedWithoutItsDigest) {
  // The location stays set: one of the two is not enough, and the refusal comes before the host is
  // asked for anything.
  terraform.Env.erase("SQX_BUILTIN_BUNDLE_SHA256");
  EXPECT_THAT(ApplyFails(Script("")),
              HasError("no built-in bundle is set up: SQX_BUILTIN_BUNDLE_LOCATION and SQX_BUILTIN_BUNDLE_SHA256 must "
                       "both be given"));
  EXPECT_THAT(host.Targets(), IsEmpty());
  ExpectNothingSent();
}

TEST_F(DefaultBundle, GivesWayToALocalPathInTheEnvironment) {
  WriteBundle(ScriptBundle(), "local/other.tgz");
  // The location and digest from the constructor are still set, so this shows which setting wins.
  // The path is relative to the working directory, where the line above wrote the file.
  terraform.Env["SQX_DEFAULT_BUNDLE_URL"] = "local/other.tgz";
  Apply(Script(""));
  EXPECT_THAT(host.Targets(), IsEmpty());
  EXPECT_EQ(sandbox.Requests(kUpload).at(0).Body, ScriptBundle());
}

}  // namespace
}  // namespace orbisk::test
