#pragma once
// AccountState: cloud account as the UI shows it; written only by the account worker's updates.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class AccountState : public QObject {
  Q_OBJECT
  // "signed-out", "signing-in" or "signed-in"
  VELMORA_PROPERTY(QString, status, QStringLiteral("signed-out"))
  // who is signed in: the e-mail, else the display name
  VELMORA_PROPERTY(QString, account_identity)
  // the sign-in provider of the account (shown in parentheses)
  VELMORA_PROPERTY(QString, account_provider)
  // last account or sign-in error, or the sign-out reason
  VELMORA_PROPERTY(QString, account_error)
  // the last balance request succeeded
  VELMORA_PROPERTY(bool, has_credit_balance, false)
  // credit balance, capped at 2147483647
  VELMORA_PROPERTY(int, credit_balance, 0)
  // a newer release exists (launch screen update notice)
  VELMORA_PROPERTY(bool, update_available, false)
  // version text of that release
  VELMORA_PROPERTY(QString, latest_version)
  // device sign-in code to compare in the browser
  VELMORA_PROPERTY(QString, device_user_code)

 public:
  explicit AccountState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // start the browser device-flow sign-in
  void sign_in();
  // sign out (revoke, forget the stored session)
  void sign_out();
  // refresh the session and the credit balance
  void refresh_account();
  // open the account service's "/account" page in the browser
  void open_account_page();
  // open the download of the newer release
  void open_update();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
