#pragma once
// A certificate authority generated when the tests run, and the certificates
// it (or nobody) signs, as PEM texts.
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct TestCertificate {
  std::string cert_pem;
  std::string key_pem;
  std::string sha1;  // SHA-1 of the DER certificate, 40 upper-case hex digits
};

struct CertificateRequest {
  std::vector<std::string> dns_names;
  std::vector<std::string> ip_addresses;
  long valid_from_seconds = -3600;  // relative to now
  long valid_until_seconds = 86400;
};

class TestCertificateAuthority {
 public:
  explicit TestCertificateAuthority(const std::string& name = "Hexmarch Test Authority");

  const std::string& ca_pem() const { return ca_.cert_pem; }
  TestCertificate issue(const CertificateRequest& request) const;

  // Shorthands: 127.0.0.1 and localhost; another host only; expired.
  TestCertificate loopback() const;
  TestCertificate for_host(const std::string& dns_name) const;
  TestCertificate expired_loopback() const;

  // A certificate for 127.0.0.1 and localhost that signs itself.
  static TestCertificate self_signed_loopback();

  // Writes ca.pem into a fresh folder under the system temp folder.
  std::filesystem::path write_anchor_folder() const;

 private:
  TestCertificate ca_;
};

}  // namespace test_support
