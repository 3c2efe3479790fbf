// A statistics run, from the login to the filled pages.
#pragma once

namespace zorvik {

class TADOConnection;
class TCellSheet;
class TVEKLoginDlg;

enum class RunMode {
    /// Fills the caller's book.
    IntoBook = 0,
    /// Fills a copy in the report window.
    IntoReportWindow = 1
};

/// Logs in anew and loads the database's metadata. False when the login is cancelled or refused.
bool LogInForStatistics(TVEKLoginDlg& login);

/// Asks for the pages and the parameters, and generates. False, with the book unchanged, when the user cancels.
bool RunStatistics(TCellSheet& sheet, TADOConnection& connection, bool clearZeros, RunMode mode);

} // namespace zorvik
