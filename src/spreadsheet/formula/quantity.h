// Arithmetic on decimal figures held as binary numbers: it forgives binary rounding and nothing more.
#pragma once

namespace zorvik {

// A number with a bound on how far rounding may have taken it from the figure that was meant.
struct Quantity {
    double Number = 0;
    double Slack = 0;

    static Quantity Exact(double number);  // written in the formula
    static Quantity Stored(double number); // read from a cell, where it may be the total of thousands of additions
};

Quantity operator+(Quantity a, Quantity b);
Quantity operator-(Quantity a, Quantity b);
Quantity operator*(Quantity a, Quantity b);
Quantity operator/(Quantity a, Quantity b);

// Negative, zero or positive. Zero when the difference lies within the slack, which never reaches a cent.
int Compare(Quantity a, Quantity b);

// Adds many numbers with the same result in any order.
class Total {
public:
    void Add(Quantity term);
    Quantity Result() const;

private:
    long double FSum = 0;
    double FMagnitude = 0;
    double FSlack = 0;
};

} // namespace zorvik
