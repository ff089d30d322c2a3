// The launch screen's templates page: the host the templates gallery fills.
import QtQuick

Item {
}
