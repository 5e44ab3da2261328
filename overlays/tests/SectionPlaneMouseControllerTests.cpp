/*
 * Tests how the mouse controller turns a mouse movement into a rotation in world coordinates. A
 * transformer answers the movement with a rotation in view coordinates, and the controller
 * conjugates it with the modelview it has cached. That cache has to be filled by UpdateModelView,
 * with the GL context current, before a rotation is requested. Rotations close to the identity
 * skip the conjugation, and a modelview without an inverse raises an error. The last test compares
 * the float determinant with an elimination in double precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/hbMathException.h"
#include "geometry/hbMatrix4x4.h"
#include "overlays/hbkSectionPlaneMouseController.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbGLTestFixture.h"

using Matrix3 = cadcam::hbMatrix3x3<float>;
using CalvexUtil::hbGLContextWrapper;

namespace {

// Answers every movement with the same matrix and counts the calls.
class FixedTransformer : public CalvexUtil::hbkSectionPlaneMouseTransformer {
public:
    explicit FixedTransformer(const Matrix3& rotation) : m_rotation(rotation) {}
    Matrix3 GetRotation(float dx, float dy) override {
        ++calls;
        lastDx = dx;
        lastDy = dy;
        return m_rotation;
    }
    cadcam::hbTPoint3d<float> GetTranslation(float dx, float dy) override { return {dx, dy, 0}; }

    int calls = 0;
    float lastDx = 0, lastDy = 0;

private:
    Matrix3 m_rotation;
};

// Entries not set here keep the identity's values, so z is unchanged. A positive angle turns +x
// towards +y, and the constant is pi / 180.
Matrix3 RotationAboutZ(double degrees) {
    const double a = degrees * 0.017453292519943295;
    Matrix3 m;
    m.m[0][0] = static_cast<float>(std::cos(a));
    m.m[0][1] = static_cast<float>(-std::sin(a));
    m.m[1][0] = static_cast<float>(std::sin(a));
    m.m[1][1] = static_cast<float>(std::cos(a));
    return m;
}

// The transformer is handed over to the controller's auto pointer and is not deleted here. The
// optional out pointer only borrows it for reading the counters, so use it while the controller is
// alive.
hbkSectionPlaneMouseController ControllerWith(const Matrix3& rotation, FixedTransformer** transformer = nullptr) {
    auto* fixed = new FixedTransformer(rotation);
    if (transformer)
        *transformer = fixed;
    return hbkSectionPlaneMouseController(misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneMouseTransformer>(fixed));
}

TEST(SectionPlaneMouseController, WithoutATransformerEveryRotationIsTheIdentity) {
    hbkSectionPlaneMouseController controller;
    EXPECT_EQ(controller.GetRotation(12, -4), Matrix3());
}

class SectionPlaneMouseControllerGL : public CalvexTest::hbGLTestFixture, protected CalvexUtil::hbGLFunctions {
protected:
    // Makes A current and caches the modelview that load() leaves in the controller.
    template <typename Load>
    void CacheModelView(hbkSectionPlaneMouseController& controller, Load load) {
        // The order matters: the context must be current before the matrix calls, and the cache is
        // filled last because UpdateModelView takes the modelview as it stands at that moment.
        A().MakeCurrent();
        hbGLContextWrapper lock;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        load();
        controller.UpdateModelView();
    }
};

TEST_F(SectionPlaneMouseControllerGL, ARotationInViewCoordinatesIsCarriedIntoTheWorld) {
    FixedTransformer* transformer = nullptr;
    hbkSectionPlaneMouseController controller = ControllerWith(RotationAboutZ(30), &transformer);
    // The view looks down the world's y axis: the view's z axis is the world's +y. The
    // translation plays no part.
    CacheModelView(controller, [this] {
        glTranslatef(3, -4, 25);
        glRotated(90, 1, 0, 0);
        glTranslatef(-7, 1, 2);
    });
    // Index 14 is the z translation in GL's column order. The last call acts first on a point, so
    // (-7, 1, 2) is turned about x into (-7, -2, 1), and 25 + 1 = 26.
    EXPECT_EQ(controller.GetCachedModelView()[14], 26.0f);  // 25 + the turned (-7, 1, 2)'s z

    const Matrix3 world = controller.GetRotation(3, -2);
    EXPECT_EQ(transformer->calls, 1);
    EXPECT_EQ(transformer->lastDx, 3.0f);
    EXPECT_EQ(transformer->lastDy, -2.0f);
    // 30 degrees about the world's +y.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    // With cos 30 = 0.866 and sin 30 = 0.5, the world's x axis goes to (0.866, 0, -0.5).
    const float expected[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(world.m[i][j], expected[i][j], 1e-6f) << i << ", " << j;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SectionPlaneMouseControllerGL, ARotationNearTheIdentityIsPassedOnWithoutTheModelView) {
    // The largest deviation is 1e-5, which still counts as the identity. The result is then
    // compared exactly, so the matrix has to come back unchanged, not replaced by a clean
    // identity.
    Matrix3 almost;
    almost.m[0][1] = 1e-5f;
    almost.m[2][2] = 1 - 9e-6f;
    hbkSectionPlaneMouseController controller = ControllerWith(almost);
    // A singular modelview would make the conjugation fail.
    CacheModelView(controller, [this] { glScalef(0, 1, 1); });
    EXPECT_EQ(controller.GetRotation(0.1f, 0), almost);
}

TEST_F(SectionPlaneMouseControllerGL, ASingularModelViewRaisesTheInverseError) {
    // Two degrees is far enough from the identity, with sin 2 about 0.035, to force the
    // conjugation and with it the inverse.
    hbkSectionPlaneMouseController controller = ControllerWith(RotationAboutZ(2));
    CacheModelView(controller, [this] {
        glRotated(35, 1, 1, 0);
        // Zero scaling clears the whole second column, and each term of the determinant has a
        // factor from that column. The determinant is therefore exactly 0 despite the rounded
        // rotation.
        glScalef(1, 0, 1);
    });
    try {
        controller.GetRotation(4, 4);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbMathException& e) {
        EXPECT_EQ(e.GetKind(), misc::hbMathException::zeroDeterminant);
        const std::wstring message = e.GetMessage().GetText();
        EXPECT_NE(message.find(L"Can compute inverse only for nonsingular matrices (det != 0)"), std::wstring::npos)
            << e.GetMessage().ToNarrow();
    }
}

// The determinant of the float 4 x 4 matrix by expansion along the first row, against a double
// elimination with partial pivoting, over modelviews of random rotations, scales and
// translations and over general matrices.
double ReferenceDeterminant(const cadcam::hbMatrix4x4<float>& matrix) {
    // The elimination overwrites its input, so it works on a copy, widened to double.
    double a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i][j] = matrix.m[i][j];
    double determinant = 1;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::abs(a[row][column]) > std::abs(a[pivot][column]))
                pivot = row;
        // The largest remaining entry is 0, so the column is empty and the matrix singular.
        // Returning here also avoids the division by zero below.
        if (a[pivot][column] == 0)
            return 0;
        if (pivot != column) {
            std::swap(a[pivot], a[column]);
            // Each exchange of two rows flips the sign of the determinant, while subtracting a
            // multiple of one row from another leaves it alone. The result is thus the signed
            // product of the pivots.
            determinant = -determinant;
        }
        determinant *= a[column][column];
        for (int row = column + 1; row < 4; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (int j = column; j < 4; ++j)
                a[row][j] -= factor * a[column][j];
        }
    }
    return determinant;
}

TEST(SectionPlaneMouseController, FloatDeterminantAgreesWithADoubleReference) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    std::uniform_real_distribution<float> scale(0.1f, 10);
    std::uniform_real_distribution<double> angle(-180, 180);
    for (int i = 0; i < 1000; ++i) {
        cadcam::hbMatrix4x4<float> m;
        if (i % 2 == 0) {
            cadcam::hbTPoint3d<float> axis(coordinate(random), coordinate(random), coordinate(random));
            axis = cadcam::Length(axis) < 1e-3f ? cadcam::hbTPoint3d<float>(0, 0, 1) : axis / cadcam::Length(axis);
            cadcam::hbMatrix4x4<float> scaling;
            scaling.m[0][0] = scale(random);
            scaling.m[1][1] = scale(random);
            scaling.m[2][2] = scale(random);
            // Translation and rotation have determinant 1, so the expected value is about the
            // product of the three scales, between 0.001 and 1000. A relative tolerance is needed
            // to cover that range.
            m = cadcam::MakeTranslation4x4(cadcam::hbTPoint3d<float>(100 * coordinate(random), 100 * coordinate(random),
                                                                     100 * coordinate(random))) *
                cadcam::MakeRotation4x4(axis, angle(random)) * scaling;
        } else {
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    m.m[r][c] = 10 * coordinate(random);
        }
        const double reference = ReferenceDeterminant(m);
        // A modelview's expansion does not cancel: relative agreement. A general matrix's
        // terms may cancel: agreement relative to the size of its rows.
        double magnitude = 1;
        // The product of the rows' absolute sums bounds each term of the expansion. With entries
        // up to 10 it can reach 40^4 = 2.56e6, which allows an error of 2.56 even when the terms
        // nearly cancel.
        for (int r = 0; r < 4; ++r) {
            double row = 0;
            for (int c = 0; c < 4; ++c)
                row += std::abs(m.m[r][c]);
            magnitude *= row;
        }
        const double tolerance = i % 2 == 0 ? 1e-5 * std::abs(reference) : 1e-6 * magnitude;
        EXPECT_NEAR(cadcam::GetDeterminant4x4(m), reference, tolerance) << "matrix " << i;
    }
}

} // namespace
