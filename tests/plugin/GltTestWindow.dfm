inherited frmGltTest: TfrmGltTest
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 12
        Caption = '科目'
        FocusControl = ed01
      end
      object ed01: TEdit
        Left = 60
        Top = 8
        Width = 120
        Height = 21
        TabOrder = 0
      end
    end
  end
end
