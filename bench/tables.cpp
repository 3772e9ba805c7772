// The ratio tables, from the medians of the runs the reporter is given.

#include "tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "operands.h"
#include "progress.h"

namespace fractions::bench {
namespace {

class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  RatioReporter(benchmark::BenchmarkReporter* shown, std::string earlier)
      : shown_(shown),
        table_(dynamic_cast<benchmark::ConsoleReporter*>(shown) != nullptr
                   ? stdout
                   : stderr),
        earlier_(std::move(earlier)),
        earlier_name_("at-" + earlier_) {}

  bool ReportContext(const Context& context) override {
    progress().clear();
    return shown_->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    progress().clear();
    shown_->ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
      const auto allocated = run.counters.find("allocs_per_op");
      if (allocated != run.counters.end() &&
          run.run_name.function_name.rfind("Fraction", 0) == 0) {
        most_allocated_ = std::max(most_allocated_, allocated->second.value);
        counted_ = true;
      }
    }
  }

  void Finalize() override {
    progress().clear();
    shown_->Finalize();
    std::fflush(stdout);
    printGcd();
    printArithmetic();
    printLayout();
    printSpread();
    printChecked();
    printComparisons();
    printCompound();
    if (counted_) {
      std::fprintf(table_,
                   "\nFraction's allocations per operation, the most of any "
                   "of its benchmarks: %g\n",
                   most_allocated_);
    }
    std::fflush(table_);
  }

 private:
  // Our time over the fastest of the references that ran, if any did.
  std::string ratio(const std::string& ours,
                    std::initializer_list<std::string> references) const {
    const auto our_time = times_.find(ours);
    double fastest = 0;
    for (const std::string& reference : references) {
      const auto time = times_.find(reference);
      if (time == times_.end()) continue;
      if (fastest == 0 || time->second < fastest) fastest = time->second;
    }
    if (our_time == times_.end() || fastest == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", our_time->second / fastest);
    return text;
  }

  // A table's rows by operand set: for each order of `orders` and each
  // set, the cells `cellsOf(set, order)` gives, after the set's
  // description; a set with no cells, where nothing of it ran, has no
  // row.
  template <typename Cells>
  std::string rowsBySet(std::span<const Order> orders, Cells cellsOf) const {
    std::string rows;
    for (const Order& order : orders) {
      for (const SetName& set : kSets) {
        const std::optional<std::string> cells = cellsOf(set, order);
        if (!cells) continue;
        const std::string description =
            std::string(set.description) + order.description;
        char start[64];
        std::snprintf(start, sizeof start, "  %-42s", description.c_str());
        rows += start + *cells + "\n";
      }
    }
    return rows;
  }

  void printGcd() const {
    std::string rows;
    for (const auto& [name, time] : times_) {
      if (name.rfind("gcd ", 0) != 0) continue;
      const std::string set = name.substr(4);
      char row[128];
      std::snprintf(row, sizeof row, "  %-22s %8s %11s\n", set.c_str(),
                    ratio(name, {"std::gcd " + set}).c_str(),
                    ratio(name, {"binary-loop " + set}).c_str());
      rows += row;
    }
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\ngcd over std::gcd and over the plain binary loop (lower "
                 "is faster)\n  %-22s %8s %11s\n%s",
                 "pairs", "std::gcd", "binary-loop", rows.c_str());
  }

  // Each cell: over the floor (floor-48 where the products wrap), over
  // boost::rational and over the library at the earlier commit.
  void printArithmetic() const {
    const std::string rows = rowsBySet(
        kOrders,
        [&](const SetName& set,
            const Order& order) -> std::optional<std::string> {
          std::string row;
          bool any = false;
          for (const auto& operation : kOperations) {
            const auto name = [&](const char* type) {
              return arithmeticName(type, operation.second, set, order);
            };
            const std::string ours = name("Fraction");
            any |= times_.count(ours) != 0;
            const std::string floor =
                set.wraps
                    ? ratio(ours, {name("floor-48"), name("floor-48-dividing")})
                    : ratio(ours, {name("floor"), name("floor-dividing")});
            char cell[48];
            std::snprintf(cell, sizeof cell, "  %5s %5s %5s", floor.c_str(),
                          ratio(ours, {name("boost::rational")}).c_str(),
                          ratio(ours, {name(earlier_name_.c_str())}).c_str());
            row += cell;
          }
          if (!any) return std::nullopt;
          return row;
        });
    if (rows.empty()) return;
    const std::string earlier =
        earlier_.empty() ? "an earlier commit (none built)" : earlier_;
    std::fprintf(table_,
                 "\nFraction over the floor (floor-48 where wrapping), over "
                 "boost::rational and over the library at %s (lower is "
                 "faster)\n"
                 "  %-42s  %-17s  %-17s  %-17s  %s\n  %-42s%s%s%s%s\n%s",
                 earlier.c_str(), "operands", "add", "subtract", "multiply",
                 "divide", "", kCellHeading, kCellHeading, kCellHeading,
                 kCellHeading, rows.c_str());
  }

  // A table's rows of one cell for each of `columns`: for each set and
  // order, the cell `cellOf(set, order, column)` gives, "-" where it gives
  // nothing; a row where it gives nothing at all is left out.
  template <typename Column, std::size_t kColumns, typename Cell>
  std::string columnRows(std::span<const Order> orders,
                         const Column (&columns)[kColumns], Cell cellOf) const {
    return rowsBySet(orders,
                     [&](const SetName& set,
                         const Order& order) -> std::optional<std::string> {
                       std::string row;
                       bool any = false;
                       for (const Column& column : columns) {
                         const std::optional<std::string> cell =
                             cellOf(set, order, column);
                         any |= cell.has_value();
                         char text[32];
                         std::snprintf(text, sizeof text, "  %5s",
                                       cell.value_or("-").c_str());
                         row += text;
                       }
                       if (!any) return std::nullopt;
                       return row;
                     });
  }

  // A table of four cells a row, one for each operation: `cellOf(name)`
  // gives the cell, or nothing, for the operation's benchmarks, which
  // name(type) names.
  template <typename Cell>
  std::string operationRows(Cell cellOf) const {
    return columnRows(
        kOrders, kOperations,
        [&](const SetName& set, const Order& order, const auto& operation) {
          return cellOf([&](const char* type) {
            return arithmeticName(type, operation.second, set, order);
          });
        });
  }

  void printOperationTable(const char* heading, const std::string& rows) const {
    if (rows.empty()) return;
    std::fprintf(table_, "\n%s\n  %-42s  %5s  %5s  %5s  %5s\n%s", heading,
                 "operands", "+", "-", "*", "/", rows.c_str());
  }

  // Each cell: Fraction over the faster floor-48, on every set.
  void printLayout() const {
    printOperationTable(
        "Fraction over floor-48, the floor's work laid out as Fraction is, on "
        "every set (lower is faster)",
        operationRows([&](const auto& name) -> std::optional<std::string> {
          // "-" where either side did not run.
          const std::string cell = ratio(
              name("Fraction"), {name("floor-48"), name("floor-48-dividing")});
          if (cell == "-") return std::nullopt;
          return cell;
        }));
  }

  // Each cell: Fraction's time and that of its second run, the slower over
  // the faster.
  void printSpread() const {
    printOperationTable(
        "Fraction against a second run of itself, the slower over the faster "
        "(the run's own spread)",
        operationRows([&](const auto& name) -> std::optional<std::string> {
          const auto once = times_.find(name("Fraction"));
          const auto again = times_.find(name("Fraction-again"));
          if (once == times_.end() || again == times_.end())
            return std::nullopt;
          const double slower = std::max(once->second, again->second);
          const double faster = std::min(once->second, again->second);
          char cell[16];
          std::snprintf(cell, sizeof cell, "%.2f", slower / faster);
          return std::string(cell);
        }));
  }

  // Each cell: the checked operation over the operator, on every set.
  void printChecked() const {
    printOperationTable(
        "checkedSum and the others over the operators, on every set (lower "
        "is faster; where wrapping, they find the exact result)",
        operationRows([&](const auto& name) -> std::optional<std::string> {
          const std::string cell =
              ratio(name("Fraction-checked"), {name("Fraction")});
          if (cell == "-") return std::nullopt;
          return cell;
        }));
  }

  // A table of one ratio a column: for each set and order, and each of
  // `columns`, the time of the first benchmark `names(set, order, column)`
  // gives over that of the second.
  template <typename Column, std::size_t kColumns, typename Names>
  std::string ratioRows(std::span<const Order> orders,
                        const Column (&columns)[kColumns], Names names) const {
    return columnRows(orders, columns,
                      [&](const SetName& set, const Order& order,
                          const Column& column) -> std::optional<std::string> {
                        const std::pair<std::string, std::string> pair =
                            names(set, order, column);
                        if (times_.count(pair.first) == 0) return std::nullopt;
                        return ratio(pair.first, {pair.second});
                      });
  }

  // Each cell: over boost::rational.
  void printComparisons() const {
    const std::string rows = ratioRows(
        std::span(kOrders, kPairOrders), kComparisons,
        [](const SetName& set, const Order& order, const auto& comparison) {
          return std::pair{
              arithmeticName("Fraction", comparison.second, set, order),
              arithmeticName("boost::rational", comparison.second, set, order)};
        });
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\nFraction's comparisons over boost::rational's (lower is "
                 "faster)\n  %-42s  %5s  %5s\n%s",
                 "operands", "<", "==", rows.c_str());
  }

  // Each cell: x op= y over x = x op y.
  void printCompound() const {
    const std::string rows = ratioRows(
        std::span(kOrders, 1), kOperations,
        [](const SetName& set, const Order& order, const auto& operation) {
          const auto name = [&](const char* form) {
            return arithmeticName(
                "Fraction", (std::string(operation.second) + form).c_str(), set,
                order);
          };
          return std::pair{name("-assign"), name("-then-assign")};
        });
    if (rows.empty()) return;
    std::fprintf(table_,
                 "\nFraction's compound assignment over the operator and an "
                 "assignment (lower is faster)\n  %-42s  %5s  %5s  %5s  "
                 "%5s\n%s",
                 "operands", "+=", "-=", "*=", "/=", rows.c_str());
  }

  static constexpr const char* kCellHeading = "  floor boost  old";

  benchmark::BenchmarkReporter* shown_;
  std::FILE* table_;
  std::string earlier_;
  std::string earlier_name_;
  std::map<std::string, double> times_;
  double most_allocated_ = 0;
  bool counted_ = false;
};

}  // namespace

std::unique_ptr<benchmark::BenchmarkReporter> ratioReporter(
    benchmark::BenchmarkReporter* shown, const std::string& earlier) {
  return std::make_unique<RatioReporter>(shown, earlier);
}

}  // namespace fractions::bench
