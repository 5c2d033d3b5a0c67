#include "model/grilleorder.h"

#include <algorithm>
#include <numeric>

namespace {

// Numbers of any length compare without overflow: without leading zeros the shorter one is the
// smaller, and numbers of one length compare digit by digit.
bool NumberBefore(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.compare(b) < 0;
}

} // namespace

QStringView ProgramGrilleNumber(const QString& name, bool supply) {
    const QLatin1String prefix = supply ? QLatin1String("SUPPLY") : QLatin1String("EXHAUST");
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    const QStringView digits = QStringView(name).sliced(prefix.size());
    if (digits.front() == u'0')
        return {};
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return digits;
}

std::vector<int> GrilleOrder(const std::vector<TLoadedGrille>& grilles) {
    std::vector<QStringView> numbers;
    numbers.reserve(grilles.size());
    for (const TLoadedGrille& g : grilles)
        numbers.push_back(ProgramGrilleNumber(g.Name, g.Supply));
    std::vector<int> order(grilles.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: grilles of other names keep the order given among themselves.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TLoadedGrille& ga = grilles[size_t(a)];
        const TLoadedGrille& gb = grilles[size_t(b)];
        if (ga.Supply != gb.Supply)
            return ga.Supply;
        const QStringView na = numbers[size_t(a)];
        const QStringView nb = numbers[size_t(b)];
        if (na.isEmpty() || nb.isEmpty())
            return !na.isEmpty() && nb.isEmpty();
        return NumberBefore(na, nb);
    });
    return order;
}
